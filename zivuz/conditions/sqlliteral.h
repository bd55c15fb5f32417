#pragma once

#include <QString>

namespace zivuz {

// A text as an SQL string literal: in single quotes, with every single quote
// in it doubled, so that whatever the text holds stays one text. It is the one
// way a user's value becomes part of a statement's text (the conditions a
// report splices into its select, a drill-down's preset); every other value is
// bound. An empty text gives '', which the database reads as NULL.
QString sqlLiteral(const QString &text);

} // namespace zivuz
