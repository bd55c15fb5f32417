#pragma once

#include <QString>

namespace host::pinyininitials {

// The pinyin input code of a text: the initial of each Chinese character's
// reading, capital Latin letters and digits kept (letters in capitals), all
// else left out. The readings come from the GB2312 order of the common
// characters (its first level is sorted by pinyin); a rarer character, whose
// code says nothing of its reading, is left out too.
QString of(const QString &text);

} // namespace host::pinyininitials
