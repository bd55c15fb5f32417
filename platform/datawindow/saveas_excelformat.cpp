/*
 * Maps display formats to spreadsheet number formats and data window names to sheet names. The
 * column's kind picks the path: a number format is kept only when each of its first three sections
 * passes a pattern, while a date format is judged by its first section alone. A refused format
 * becomes empty for numbers and a fixed pattern for dates and times.
 */
#include "platform/datawindow/saveas_excelformat.h"

#include "platform/runtime/format.h"

#include <QRegularExpression>
#include <QStringList>

namespace dw {

namespace {

constexpr qsizetype kSheetNameMax = 31;

// Digits, grouping, decimals and percent, a negative form in parentheses or
// after a minus: the number sections both programs read alike.
bool isPlainNumberSection(const QString &section)
{
    static const QRegularExpression plain(QStringLiteral("^(\\(|-)?[#0,]*(\\.[#0]+)?%?\\)?$"));
    static const QRegularExpression digit(QStringLiteral("[#0]"));
    // Each part of the pattern is optional, so it would match an empty text or a lone "%"; the
    // digit test drops those.
    return section.contains(digit) && plain.match(section).hasMatch();
}

QString numberFormat(const QString &display)
{
    // The fourth section is the null form here and text in a spreadsheet.
    const QStringList sections = rt::DisplayFormat::sections(display).mid(0, 3);
    // One refused section drops the whole format: "0.00;[red]0.00" gives an empty text.
    for (const QString &s : sections) {
        if (!isPlainNumberSection(s))
            return QString();
    }
    return sections.join(QLatin1Char(';'));
}

// Date and time letters, separators and quoted literals.
bool isPlainDateSection(const QString &section)
{
    static const QRegularExpression plain(QStringLiteral("^([yYmMdDhHsS:/\\-. ]|\"[^\"]*\")+$"));
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression letter(QStringLiteral("[yYmMdDhHsS]"));
    QString bare = section;
    bare.remove(quoted);
    return plain.match(section).hasMatch() && bare.contains(letter);
}

QString dateFormat(SavedGrid::Kind kind, const QString &display)
{
    const QString section = rt::DisplayFormat::withoutDateKeywords(rt::DisplayFormat::sections(display)[0].trimmed());
    if (isPlainDateSection(section))
        return section;
    switch (kind) {
    case SavedGrid::Kind::Date:
        return QStringLiteral("yyyy-mm-dd");
    case SavedGrid::Kind::Time:
        return QStringLiteral("hh:mm:ss");
    default:
        return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    }
}

} // namespace

QString excelFormat(SavedGrid::Kind kind, const QString &displayFormat)
{
    switch (kind) {
    case SavedGrid::Kind::Text:
        return QString();
    case SavedGrid::Kind::Number:
        return numberFormat(displayFormat.trimmed());
    default:
        return dateFormat(kind, displayFormat);
    }
}

QString excelSheetName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    out = out.left(kSheetNameMax);
    // The cut counts UTF-16 units and can split a surrogate pair, whose first half may not stand
    // alone.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    while (out.startsWith(QLatin1Char('\'')))
        out.remove(0, 1);
    // This has to follow the cut, which can bring an apostrophe from the middle of a name to its
    // end.
    while (out.endsWith(QLatin1Char('\'')))
        out.chop(1);
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Sheet1") : out;
}

} // namespace dw
