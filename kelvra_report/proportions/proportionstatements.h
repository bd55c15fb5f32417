#pragma once

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace proportions {

// The three registration tables a proportion counts, in the order the
// statements and texts list them.
enum class Table { Triage, Entries, Departures };
inline constexpr int kTables = 3;

// The table's name in the statements ("jz_jzyjbrdjb" …) and in the readable
// texts ("预检登记" …).
QString tableName(Table table);
QString readableName(Table table);

// What the user chose on one side of the proportion condition dialog, by
// table: whether the side counts it, and the condition (over the query
// grids' database names) with its readable label; an empty condition is none.
struct ProportionSide
{
    std::array<bool, kTables> counted{};
    std::array<QString, kTables> conditions;
    std::array<QString, kTables> labels;
};

// The whole choice: the part (项值), the whole (总值) and the time base
// serving both, the table whose registration time bounds the period.
struct ProportionChoice
{
    ProportionSide part;
    ProportionSide whole;
    std::optional<Table> timeBase;
};

// The dialog's answer: the two counting statements, with the period as the
// placeholders :RQ1 and :RQ2, and their readable texts.
struct ProportionStatements
{
    QString partSql;
    QString wholeSql;
    QString partText;
    QString wholeText;

    // The four joined by "^", as the dialog answers them.
    QString answer() const;
    // An answer split back into its four fields (missing ones empty).
    static ProportionStatements fromAnswer(const QString &answer);
};

// The statements and texts of a choice, or the notice that refuses it.
// Besides a side without a table, a choice is refused when a side's
// statement could not run: no time base, a whole that does not count the
// time base's table, or a condition naming a table its side does not count.
std::variant<ProportionStatements, QString> buildStatements(const ProportionChoice &choice);

// The notices.
inline constexpr char16_t kNoPart[] = u"请选择项值！";
inline constexpr char16_t kNoPartTime[] = u"请为项值条件选择一个时间段！";
inline constexpr char16_t kNoWhole[] = u"请选择总值！";
inline constexpr char16_t kNoWholeTime[] = u"请为总值条件选择一个时间段！";

} // namespace proportions
