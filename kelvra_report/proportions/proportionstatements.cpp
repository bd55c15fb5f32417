/*
 * Turns a choice of tables, conditions and time base into two COUNT(*) statements with readable
 * texts, or into a notice that refuses it. buildStatements() runs its checks first and returns at
 * the first one that fails; then buildSide() assembles the part and the whole from the same
 * pieces: table list, join, time condition, bracketed conditions. The period stays in the SQL as
 * the placeholders :RQ1 and :RQ2, to be bound when a statement runs. The lookup arrays are indexed
 * by the Table value through at(), so their order has to follow the enum.
 */
#include "kelvra_report/proportions/proportionstatements.h"

#include <QStringList>

namespace proportions {

namespace {

// The order here decides the order of the FROM list, of the table names in the texts and of the
// search in uncountedTable().
constexpr std::array<Table, kTables> kAllTables{Table::Triage, Table::Entries, Table::Departures};

int at(Table table)
{
    return static_cast<int>(table);
}

// The time condition of a time base, the conditions' bracket opened.
QString timeCondition(Table table)
{
    // Entries and departures share the column name lqsj, so the table prefix tells these two time
    // bases apart. timeBaseText() in w_jzrcbltxfx.cpp searches a statement for these same strings.
    static const std::array<const char *, kTables> columns{"jz_jzyjbrdjb.rysj", "jz_jzlqxxdjb.lqsj",
                                                           "jz_jzlqxxdjb0.lqsj"};
    // The bracket keeps an OR inside the conditions from escaping the period, as AND binds tighter
    // than OR. buildSide() closes it, or cuts it off when no condition follows.
    return QString::fromLatin1(columns[size_t(at(table))]) + QStringLiteral(" BETWEEN :RQ1 AND :RQ2 AND ( ");
}

QString timeText(Table table)
{
    static const std::array<const char16_t *, kTables> texts{u"时间条件：入院时间", u"时间条件：留抢时间",
                                                             u"时间条件：离抢时间"};
    return QString::fromUtf16(texts[size_t(at(table))]);
}

// The join condition of the tables a side counts; none for one table.
QString joinCondition(const ProportionSide &side)
{
    // The four patterns below exclude one another, so the order of the tests does not matter. A
    // join ends in "AND " because the time condition is appended straight after it.
    const bool triage = side.counted[0], entries = side.counted[1], departures = side.counted[2];
    if (triage && entries && !departures)
        return QStringLiteral("(jz_jzyjbrdjb.jlxh = jz_jzlqxxdjb.yjjlxh) AND ");
    if (triage && departures && !entries)
        return QStringLiteral("(jz_jzyjbrdjb.jlxh = jz_jzlqxxdjb0.yjjlxh) AND ");
    if (entries && departures && !triage)
        return QStringLiteral("(jz_jzlqxxdjb.yjjlxh = jz_jzlqxxdjb0.yjjlxh) AND ");
    if (triage && entries && departures)
        return QStringLiteral(
            "(jz_jzyjbrdjb.jlxh = jz_jzlqxxdjb.yjjlxh AND jz_jzlqxxdjb.yjjlxh = jz_jzlqxxdjb0.yjjlxh) AND ");
    return {};
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Whether the condition names a column of the table ("jz_jzlqxxdjb.lqzd"),
// outside its text literals.
bool names(const QString &condition, Table table)
{
    // The dot is part of the match: without it "jz_jzlqxxdjb" would also be found in
    // "jz_jzlqxxdjb0".
    const QString qualifier = tableName(table) + u'.';
    bool inLiteral = false;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        // A doubled quote flips the flag twice, so 'a''b' is still skipped as one literal.
        if (condition[i] == u'\'') {
            inLiteral = !inLiteral;
            continue;
        }
        // A match has to begin where an identifier begins: in "xjz_jzyjbrdjb.a" the x in front
        // rules it out.
        if (inLiteral || (i > 0 && isIdentifierChar(condition[i - 1])))
            continue;
        if (condition.mid(i, qualifier.size()).compare(qualifier, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first table a side's conditions name but the side does not count.
std::optional<Table> uncountedTable(const ProportionSide &side)
{
    for (const QString &condition : side.conditions) {
        // Each condition is held against all tables, not just the one it is filed under, since a
        // condition on the entries grid may name triage columns.
        for (Table table : kAllTables) {
            if (!side.counted[size_t(at(table))] && names(condition, table))
                return table;
        }
    }
    return std::nullopt;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

void cutTrailing(QString &text, QLatin1StringView tail)
{
    if (text.endsWith(tail))
        text.chop(tail.size());
}

struct Side
{
    QString sql;
    QString text;
};

// One side's statement and text, as the dialog writes them: the tables, a
// comma after each, the last one turned into the WHERE and the conditions'
// heading; the join, the time condition and the conditions, and what is left
// dangling cut at the end.
Side buildSide(const ProportionSide &side, Table timeBase, QString text, const QString &conditionsHeading)
{
    Side out;
    out.text = std::move(text);
    for (Table table : kAllTables) {
        if (!side.counted[size_t(at(table))])
            continue;
        out.sql += tableName(table) + u',';
        out.text += readableName(table) + u',';
    }
    out.sql.prepend(QStringLiteral("SELECT COUNT(*) FROM "));
    if (out.sql.endsWith(u',')) {
        out.sql.chop(1);
        out.sql += QStringLiteral(" WHERE ");
    }
    if (out.text.endsWith(u',')) {
        out.text.chop(1);
        out.text += conditionsHeading;
    }
    out.sql += joinCondition(side);
    out.sql += timeCondition(timeBase);
    bool anyCondition = false;
    for (int i = 0; i < kTables; ++i) {
        const QString &condition = side.conditions[size_t(i)];
        if (condition.isEmpty())
            continue;
        anyCondition = true;
        out.sql += condition;
        // Added without knowing whether another condition comes. With a triage condition c alone
        // the SQL ends in "( c AND ", and the cut after the loop leaves "( c".
        if (i < kTables - 1)
            out.sql += QStringLiteral(" AND ");
        out.text += trimBlanks(side.labels[size_t(i)]) + u',';
    }
    cutTrailing(out.sql, QLatin1StringView(" WHERE "));
    cutTrailing(out.sql, QLatin1StringView(" AND "));
    // Without a condition the SQL still ends in the opened bracket; cutting it leaves "... BETWEEN
    // :RQ1 AND :RQ2".
    cutTrailing(out.sql, QLatin1StringView(" AND ( "));
    if (out.text.endsWith(u','))
        out.text.chop(1);
    // The bracket is still open only if a condition followed it.
    if (anyCondition)
        out.sql += QStringLiteral(" )");
    return out;
}

bool countsAny(const ProportionSide &side)
{
    return side.counted[0] || side.counted[1] || side.counted[2];
}

QString uncountedNotice(const QString &sideName, Table table)
{
    return sideName + QStringLiteral("条件用到了未关联的") + readableName(table) + QStringLiteral("，请关联该登记或重设条件！");
}

} // namespace

QString tableName(Table table)
{
    static const std::array<const char *, kTables> names{"jz_jzyjbrdjb", "jz_jzlqxxdjb", "jz_jzlqxxdjb0"};
    return QString::fromLatin1(names[size_t(at(table))]);
}

QString readableName(Table table)
{
    static const std::array<const char16_t *, kTables> names{u"预检登记", u"留抢登记", u"离抢登记"};
    return QString::fromUtf16(names[size_t(at(table))]);
}

QString ProportionStatements::answer() const
{
    return QStringList{partSql, wholeSql, partText, wholeText}.join(u'^');
}

ProportionStatements ProportionStatements::fromAnswer(const QString &answer)
{
    const QStringList fields = answer.split(u'^');
    // value() gives an empty string past the end of the list, so a short answer is no error;
    // fields after the fourth are dropped.
    return {fields.value(0), fields.value(1), fields.value(2), fields.value(3)};
}

std::variant<ProportionStatements, QString> buildStatements(const ProportionChoice &choice)
{
    if (!countsAny(choice.part))
        return QString::fromUtf16(kNoPart);
    // Without a time base, or one the side does not count, the statement
    // would not run: its period names a table it does not read.
    if (!choice.timeBase || !choice.part.counted[size_t(at(*choice.timeBase))])
        return QString::fromUtf16(kNoPartTime);
    if (const auto table = uncountedTable(choice.part))
        return uncountedNotice(QStringLiteral("项值"), *table);
    if (!countsAny(choice.whole))
        return QString::fromUtf16(kNoWhole);
    // The time base can be dereferenced here because the check on the part has already returned
    // when there is none.
    if (!choice.whole.counted[size_t(at(*choice.timeBase))])
        return QString::fromUtf16(kNoWholeTime);
    if (const auto table = uncountedTable(choice.whole))
        return uncountedNotice(QStringLiteral("总值"), *table);

    const Side part = buildSide(choice.part, *choice.timeBase,
                                timeText(*choice.timeBase) + QStringLiteral("\r\n项值关联："),
                                QStringLiteral("\r\n项值条件："));
    // The time base is named in the part's text alone. The whole's text starts with a line break
    // so that it can follow the part's.
    const Side whole =
        buildSide(choice.whole, *choice.timeBase, QStringLiteral("\r\n总值关联："), QStringLiteral("\r\n总值条件："));
    return ProportionStatements{part.sql, whole.sql, part.text, whole.text};
}

} // namespace proportions
