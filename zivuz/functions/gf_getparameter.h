#pragma once

#include <QString>

namespace zivuz {

// One system parameter of the running system (gi_xtxh) from xtcsb, found by
// its exact name, as text. The kind names the column, in any letter case:
// "CSZ1" the text, "CSZ2" the number in the database's default text form,
// "CSZ3" the date-time as "yyyymmdd hh24:mi:ss". A missing row, a NULL value,
// a failed select and any other kind all answer an empty text; a caller that
// must tell them apart reads sqlca's SQLCode afterwards (another kind runs no
// statement). Reads through sqlca each time; shows no message.
QString gf_getparameter(const QString &as_csmc, const QString &as_csz);

} // namespace zivuz
