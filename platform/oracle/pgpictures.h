#pragma once

#include "platform/oracle/ast.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace oracle {

// Oracle's number and date pictures made ready for the functions a
// PostgreSQL server has installed (pgfunctions.cpp), read as the stand-in
// reads them (format_number.cpp, format_date.cpp), so that both servers give
// one text, one date and one error for the same picture.

// A number picture: FM, S in front or behind, $, 9 and 0 with ',' or G
// groups, '.' or D, MI behind.
struct PgNumberModel {
    // The digits with ',' and '.' alone, without FM, as the engine's to_char
    // reads them alike: a '9' before a point that has none before it (the
    // engine's to_char writes '.99' otherwise), no point without digits after it.
    QString digits;
    int places = 0;         // digits after the point
    bool bare = false;      // no digit before the point: a whole part does not fit
    bool point = false;     // a point with no digits after it, written after the number
    bool fill = false;      // FM
    QString sign;           // "" (a blank or '-' in front), "S<", "S>" or "MI"
    bool dollar = false;
    int width = 0;          // the text's width when not FM, the sign's place included

    // Written by the engine's to_char alone.
    bool plain() const { return sign.isEmpty() && !dollar && !bare && !point; }
};

// nullopt when the stand-in refuses the picture (ORA-01481).
std::optional<PgNumberModel> pgNumberModel(const QString &picture);

// A date picture as the elements ora_to_date reads: the fields' codes
// ("YYYY", "MM", "HH24" …), "P" for a run of punctuation and '"' followed by
// a quoted text. Fills error with ORA-01821 for a picture the stand-in does
// not know and ORA-03001 for names (of days, months, the half of the day),
// which are not read on a PostgreSQL server.
bool pgDateElements(const QString &picture, QStringList &elements, int &error);

// The common pictures a text read once a row is mostly written in, as a
// pattern of the input the engine's own reading gives the same date for:
// every field there, in range, a day up to the 28th, and blanks only where
// the stand-in skips them. Other input takes ora_to_date.
struct PgDateFastForm {
    QString pattern;
    bool timeOnly = false;  // the date is the clock's month's first day
};
std::optional<PgDateFastForm> pgDateFastForm(const QString &picture);

// No column, row number, sequence, aggregate or subquery anywhere in e: the
// same value for every row of one statement.
bool sameForEveryRow(const ast::Expr &e);

} // namespace oracle
