#include "zivuz/conditions/conditionbuilder.h"

#include "platform/datawindow/datawindow.h"
#include "platform/runtime/text.h"
#include "zivuz/conditions/conditioncodes.h"
#include "zivuz/conditions/sqlliteral.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

namespace zivuz {

namespace {

// The target grid's column as the condition names it.
struct TargetColumn
{
    QString type;
    QString heading;
    QString dbName;
    bool upper = false;
};

std::optional<TargetColumn> targetColumn(const dw::DataWindow &target, qint32 column)
{
    const QString n = QStringLiteral("#") + QString::number(column);
    const QString name = target.describe(n + QStringLiteral(".name"));
    const QString dbName = target.describe(n + QStringLiteral(".dbname"));
    if (column < 1 || name == QLatin1String("!") || dbName.isEmpty() || dbName == QLatin1String("?"))
        return std::nullopt;
    return TargetColumn{target.describe(n + QStringLiteral(".ColType")),
                        target.describe(name + QStringLiteral("_t.text")), dbName,
                        target.describe(n + QStringLiteral(".edit.case")).toUpper() == QLatin1String("UPPER")};
}

// The seven forms a date value may take, tried in this order. A form is known
// by its length and the places of its separators; its date text has "-"
// between year, month and day, and forms with a time of day keep it after a
// blank.
struct DateForm
{
    int length;
    QChar separator;         // between year, month and day; none for yyyymmdd
    int firstMark;           // where the two separators stand, counted from 1
    int secondMark;
    int dateLength;          // of the date part of the date text
    bool withTime;
};

constexpr DateForm kDateForms[] = {
    {8, QChar(), 0, 0, 10, false},             // yyyymmdd
    {10, QChar(u'-'), 5, 8, 10, false},        // yyyy-mm-dd
    {10, QChar(u'/'), 5, 8, 10, false},        // yyyy/mm/dd
    {18, QChar(u'-'), 5, 7, 9, true},          // yyyy-m-dd hh:mm:ss
    {18, QChar(u'/'), 5, 7, 9, true},          // yyyy/m/dd hh:mm:ss
    {19, QChar(u'-'), 5, 8, 10, true},         // yyyy-mm-dd hh:mm:ss
    {19, QChar(u'/'), 5, 8, 10, true},         // yyyy/mm/dd hh:mm:ss
};

bool fits(const DateForm &form, const QString &value)
{
    if (value.size() != form.length)
        return false;
    if (form.separator.isNull())
        return true;
    const auto at = [&value](int position) { return value[position - 1]; };
    if (at(form.firstMark) != form.separator || at(form.secondMark) != form.separator)
        return false;
    return !form.withTime || (at(form.dateLength + 4) == QLatin1Char(':') && at(form.dateLength + 7) == QLatin1Char(':'));
}

QString dateText(const DateForm &form, const QString &value)
{
    if (form.separator.isNull())
        return value.left(4) + QLatin1Char('-') + value.mid(4, 2) + QLatin1Char('-') + value.mid(6, 2);
    QString text = value;
    text[form.firstMark - 1] = QLatin1Char('-');
    text[form.secondMark - 1] = QLatin1Char('-');
    return text;
}

bool isCalendarDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() && d.year() >= 1;
}

// A blank, then hours 00-23, minutes and seconds 00-59.
bool isTimeOfDay(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("^ (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60 && m.captured(3).toInt() < 60;
}

bool isPlainNumber(const QString &value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(value).hasMatch();
}

BuildRefusal statusLine(const char16_t *text)
{
    return {BuildRefusal::Shown::StatusLine, QString::fromUtf16(text)};
}

// A line's value as the condition writes it, with its readable form; or why not.
struct WrittenValue
{
    QString sql;
    QString readable;
    QString op;   // the operator the condition writes, "like" in place of "=" for entry lists
};

std::variant<WrittenValue, BuildRefusal> writeValue(const ConditionLine &line, const TargetColumn &column)
{
    WrittenValue out{QString(), line.value, line.op};
    if (!takesValue(line.op))
        return WrittenValue{QString(), QString(), line.op};
    if (column.type == QLatin1String("datetime")) {
        for (const DateForm &form : kDateForms) {
            if (!fits(form, line.value))
                continue;
            const QString text = dateText(form, line.value);
            if (!isCalendarDate(text.left(form.dateLength))
                || (form.withTime && !isTimeOfDay(text.mid(form.dateLength))))
                return statusLine(kDateError);
            out.sql = QStringLiteral("TO_DATE(") + sqlLiteral(text) + QStringLiteral(",'yyyy-mm-dd hh24:mi:ss')");
            return out;
        }
        return BuildRefusal{};
    }
    if (column.type.startsWith(QLatin1String("char"))) {
        QString value = line.value;
        // A column of entries each closed by "|" on both sides: "=" finds the entry among the others.
        if (column.dbName.toUpper() == QLatin1String("KSDMB.QBFLKSMC")) {
            if (out.op == QLatin1String("="))
                out.op = QStringLiteral("like");
            value = QLatin1Char('|') + value + QLatin1Char('|');
        }
        if (out.op == QLatin1String("like"))
            value = QLatin1Char('%') + value + QLatin1Char('%');
        out.sql = sqlLiteral(value);
        out.readable = QStringLiteral("‘") + line.value + QStringLiteral("’");
        return out;
    }
    QString value = line.value;
    if (column.type.startsWith(QLatin1String("decimal"))) {
        if (value == QStringLiteral("是"))
            value = QStringLiteral("1");
        else if (value == QStringLiteral("否"))
            value = QStringLiteral("0");
    }
    if (!isPlainNumber(value))
        return statusLine(kNumberError);
    out.sql = value;
    return out;
}

bool isComplete(const ConditionLine &line)
{
    if (line.column == 0 || line.op.isEmpty())
        return false;
    return !takesValue(line.op) || !line.value.isEmpty();
}

bool hasKnownCodes(const ConditionLine &line)
{
    return (line.sign.isEmpty() || codeDisplay(bracketCodes(), line.sign))
           && codeDisplay(operatorCodes(), line.op)
           && (line.join.isEmpty() || codeDisplay(joinCodes(), line.join));
}

// Cuts a trailing join of "AND" or "OR" from both texts.
void dropTrailingJoin(QString &condition, QString &readable)
{
    const auto drop = [&](QLatin1String sql, const QString &words) {
        if (!condition.endsWith(sql))
            return false;
        condition.chop(sql.size());
        if (readable.endsWith(words + QLatin1Char(' ')))
            readable.chop(words.size() + 1);
        return true;
    };
    if (!drop(QLatin1String("AND "), QStringLiteral("并且")))
        drop(QLatin1String("OR "), QStringLiteral("或者"));
}

} // namespace

std::variant<FilterAnswer, BuildRefusal> buildCondition(const std::vector<ConditionLine> &lines,
                                                         const dw::DataWindow &target)
{
    QString ls_syntax;
    QString ls_tjxx;
    int depth = 0;
    for (const ConditionLine &line : lines) {
        if (!isComplete(line))
            break;
        const std::optional<TargetColumn> column = targetColumn(target, line.column);
        if (!column || !hasKnownCodes(line))
            return statusLine(kSyntaxError);
        const auto written = writeValue(line, *column);
        if (const auto *refusal = std::get_if<BuildRefusal>(&written))
            return *refusal;
        const WrittenValue &value = std::get<WrittenValue>(written);

        const QString bracket = line.sign == QLatin1String("(") ? line.sign : QString();
        depth += bracket.isEmpty() ? 0 : 1;
        depth += joinDepth(line.join);
        if (depth < 0)
            return statusLine(kBracketError);

        QString sqlValue = QLatin1Char(' ') + value.sql + QLatin1Char(' ');
        if (column->upper && takesValue(line.op))
            sqlValue = QStringLiteral(" UPPER(") + value.sql + QStringLiteral(") ");
        ls_syntax += bracket + QLatin1Char(' ') + column->dbName + QLatin1Char(' ') + value.op + sqlValue + line.join
                     + QLatin1Char(' ');
        ls_tjxx += bracket + column->heading + QLatin1Char(' ') + *codeDisplay(operatorCodes(), line.op)
                   + QLatin1Char(' ') + value.readable + QLatin1Char(' ')
                   + codeDisplay(joinCodes(), line.join).value_or(QString()) + QLatin1Char(' ');
    }
    if (ls_syntax.isEmpty())
        return statusLine(kSyntaxError);
    if (depth != 0)
        return statusLine(kBracketError);
    dropTrailingJoin(ls_syntax, ls_tjxx);
    if (ls_syntax.contains(QLatin1Char('^')) || ls_tjxx.contains(QLatin1Char('^')))
        return BuildRefusal{BuildRefusal::Shown::ErrorBox, QString::fromUtf16(kCaretError)};
    return FilterAnswer{QLatin1Char('(') + ls_syntax + QLatin1Char(')'),
                        QLatin1Char('(') + rt::text::trim(ls_tjxx) + QLatin1Char(')')};
}

} // namespace zivuz
