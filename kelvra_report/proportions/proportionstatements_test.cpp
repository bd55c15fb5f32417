/*
 * Checks buildStatements() from both ends: choices that must yield exact SQL and texts, and
 * choices that must be refused with a particular notice. Both tables of cases are built with
 * side(), which fills in empty conditions and labels where a case gives none. Expected strings are
 * compared character for character, so a changed blank, comma or line break in the statement
 * builder shows up here. A last test covers a table name that occurs merely inside a quoted value.
 */
#include "kelvra_report/proportions/proportionstatements.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace proportions;

// Conditions as the filter dialog answers them, with their labels.
const QString kMale = QStringLiteral("(jz_jzyjbrdjb.xb = '男')");
const QString kMaleText = QStringLiteral("(性别 等于 男)");
const QString kDiagnosis = QStringLiteral("(jz_jzlqxxdjb.lqzd LIKE '%胸痛%')");
const QString kDiagnosisText = QStringLiteral("(留抢诊断 包含 胸痛)");
const QString kAdmitted = QStringLiteral("(jz_jzlqxxdjb0.lqqx = '住院')");
const QString kAdmittedText = QStringLiteral("(离抢去向 等于 住院)");

// Builds one side from lists that run in table order: triage, entries, departures. An empty
// element in the middle stands for a table without a condition.
ProportionSide side(std::array<bool, kTables> counted, const QStringList &conditions = {},
                    const QStringList &labels = {})
{
    ProportionSide out{counted, {}, {}};
    for (int i = 0; i < kTables; ++i) {
        // value() returns an empty string for a missing index, so lists shorter than three, or
        // left out, are allowed.
        out.conditions[size_t(i)] = conditions.value(i);
        out.labels[size_t(i)] = labels.value(i);
    }
    return out;
}

TEST(ProportionStatements, ChoicesGiveTheirStatementsAndTexts)
{
    struct Case
    {
        // Streamed into the failure messages, to tell which row of the table broke.
        const char *what;
        ProportionChoice choice;
        ProportionStatements expected;
    };
    // Between them the rows reach the four joins and the case of no join. They also cover the ends
    // of the SQL: no condition, where the opened bracket has to vanish; a condition on the last
    // table, where no AND is left over; and one on an earlier table, where the trailing AND has to
    // be cut. The second row pads a label with blanks that must be gone from the text, and skips
    // the middle table in both the FROM list and the conditions.
    const Case cases[] = {
        {"one table a side, no condition",
         {side({true, false, false}), side({true, false, false}), Table::Triage},
         {QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("时间条件：入院时间\r\n项值关联：预检登记\r\n项值条件："),
          QStringLiteral("\r\n总值关联：预检登记\r\n总值条件：")}},
        {"triage and departures with their conditions, departures' time",
         {side({true, false, true}, {kMale, {}, kAdmitted}, {QStringLiteral("  ") + kMaleText + QStringLiteral(" "), {}, kAdmittedText}),
          side({false, false, true}), Table::Departures},
         {QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb0 WHERE (jz_jzyjbrdjb.jlxh = "
                         "jz_jzlqxxdjb0.yjjlxh) AND jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2 AND ( ")
              + kMale + QStringLiteral(" AND ") + kAdmitted + QStringLiteral(" )"),
          QStringLiteral("SELECT COUNT(*) FROM jz_jzlqxxdjb0 WHERE jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("时间条件：离抢时间\r\n项值关联：预检登记,离抢登记\r\n项值条件：") + kMaleText + u','
              + kAdmittedText,
          QStringLiteral("\r\n总值关联：离抢登记\r\n总值条件：")}},
        {"all three tables, the entries' condition alone",
         {side({true, true, true}, {{}, kDiagnosis, {}}, {{}, kDiagnosisText, {}}), side({true, true, false}),
          Table::Entries},
         {QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb,jz_jzlqxxdjb0 WHERE (jz_jzyjbrdjb.jlxh = "
                         "jz_jzlqxxdjb.yjjlxh AND jz_jzlqxxdjb.yjjlxh = jz_jzlqxxdjb0.yjjlxh) AND "
                         "jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2 AND ( ")
              + kDiagnosis + QStringLiteral(" )"),
          QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb WHERE (jz_jzyjbrdjb.jlxh = "
                         "jz_jzlqxxdjb.yjjlxh) AND jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("时间条件：留抢时间\r\n项值关联：预检登记,留抢登记,离抢登记\r\n项值条件：") + kDiagnosisText,
          QStringLiteral("\r\n总值关联：预检登记,留抢登记\r\n总值条件：")}},
        {"entries and departures; the whole's first two conditions",
         {side({false, true, true}), side({true, true, false}, {kMale, kDiagnosis, {}}, {kMaleText, kDiagnosisText, {}}),
          Table::Entries},
         {QStringLiteral("SELECT COUNT(*) FROM jz_jzlqxxdjb,jz_jzlqxxdjb0 WHERE (jz_jzlqxxdjb.yjjlxh = "
                         "jz_jzlqxxdjb0.yjjlxh) AND jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb WHERE (jz_jzyjbrdjb.jlxh = "
                         "jz_jzlqxxdjb.yjjlxh) AND jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2 AND ( ")
              + kMale + QStringLiteral(" AND ") + kDiagnosis + QStringLiteral(" )"),
          QStringLiteral("时间条件：留抢时间\r\n项值关联：留抢登记,离抢登记\r\n项值条件："),
          QStringLiteral("\r\n总值关联：预检登记,留抢登记\r\n总值条件：") + kMaleText + u',' + kDiagnosisText}},
        {"a condition on the entries grid naming triage columns, triage counted",
         {side({true, true, false}, {{}, QStringLiteral("(jz_jzyjbrdjb.brxm = '张三')"), {}},
               {{}, QStringLiteral("(病人姓名 等于 张三)"), {}}),
          side({true, false, false}), Table::Triage},
         {QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb WHERE (jz_jzyjbrdjb.jlxh = "
                         "jz_jzlqxxdjb.yjjlxh) AND jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2 AND ( "
                         "(jz_jzyjbrdjb.brxm = '张三') )"),
          QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2"),
          QStringLiteral("时间条件：入院时间\r\n项值关联：预检登记,留抢登记\r\n项值条件：(病人姓名 等于 张三)"),
          QStringLiteral("\r\n总值关联：预检登记\r\n总值条件：")}},
    };
    for (const Case &c : cases) {
        const auto built = buildStatements(c.choice);
        // The streamed std::get<QString> is evaluated only when the assertion fails, and then the
        // variant does hold the notice. ASSERT rather than EXPECT, because the next line would
        // throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<ProportionStatements>(built)) << c.what << ": " << std::get<QString>(built).toStdString();
        const ProportionStatements &got = std::get<ProportionStatements>(built);
        EXPECT_EQ(got.partSql, c.expected.partSql) << c.what;
        EXPECT_EQ(got.wholeSql, c.expected.wholeSql) << c.what;
        EXPECT_EQ(got.partText, c.expected.partText) << c.what;
        EXPECT_EQ(got.wholeText, c.expected.wholeText) << c.what;
        EXPECT_FALSE(got.answer().isEmpty());
        // Four fields joined make three separators; a "^" within a field would raise the count.
        EXPECT_EQ(got.answer().count(u'^'), 3) << c.what;
        // The round trip compares the first and the last field, so a field lost or shifted between
        // them would show in the last one.
        const ProportionStatements back = ProportionStatements::fromAnswer(got.answer());
        EXPECT_EQ(back.partSql, got.partSql);
        EXPECT_EQ(back.wholeText, got.wholeText);
    }
}

TEST(ProportionStatements, ChoicesThatCannotCountAreRefusedWithANotice)
{
    struct Case
    {
        const char *what;
        ProportionChoice choice;
        QString notice;
    };
    // The rows follow the order of the checks in buildStatements(), and each choice passes the
    // checks before the one it is meant to fail. The row for a missing whole, for instance, has a
    // valid part and time base, otherwise a notice about the part would come first. The upper-case
    // JZ_JZYJBRDJB shows that table names are matched without regard to case. In the last row the
    // departures are counted and the entries are not, so the notice must name the entries although
    // the two table names differ by a final 0.
    const Case cases[] = {
        {"no part table", {side({false, false, false}), side({true, false, false}), Table::Triage},
         QString::fromUtf16(kNoPart)},
        {"no time base, though a condition names the triage time",
         {side({true, false, false}, {QStringLiteral("(jz_jzyjbrdjb.rysj > TO_DATE('2024-01-01','yyyy-mm-dd'))")},
               {QStringLiteral("(预检时间 大于 2024-01-01)")}),
          side({true, false, false}), std::nullopt},
         QString::fromUtf16(kNoPartTime)},
        {"a time base the part does not count", {side({true, false, false}), side({false, true, false}), Table::Entries},
         QString::fromUtf16(kNoPartTime)},
        {"an entries' condition naming triage, triage not counted",
         {side({false, true, false}, {{}, QStringLiteral("(JZ_JZYJBRDJB.xb = '女')"), {}}, {{}, QStringLiteral("(性别 等于 女)"), {}}),
          side({false, true, false}), Table::Entries},
         QStringLiteral("项值条件用到了未关联的预检登记，请关联该登记或重设条件！")},
        {"no whole table", {side({true, false, false}), side({false, false, false}), Table::Triage},
         QString::fromUtf16(kNoWhole)},
        {"a whole without the time base's table", {side({true, false, false}), side({false, true, false}), Table::Triage},
         QString::fromUtf16(kNoWholeTime)},
        {"a departures' condition naming entries on the whole",
         {side({false, false, true}), side({false, false, true}, {{}, {}, QStringLiteral("(jz_jzlqxxdjb.ksmc = '内科')")}, {{}, {}, QStringLiteral("(科室 等于 内科)")}),
          Table::Departures},
         QStringLiteral("总值条件用到了未关联的留抢登记，请关联该登记或重设条件！")},
    };
    for (const Case &c : cases) {
        const auto built = buildStatements(c.choice);
        // A choice that was wrongly accepted stops the test here, before std::get would throw on
        // the statements.
        ASSERT_TRUE(std::holds_alternative<QString>(built)) << c.what;
        EXPECT_EQ(std::get<QString>(built), c.notice) << c.what;
    }
}

TEST(ProportionStatements, ATableNameInsideATextValueIsNotAColumn)
{
    // Triage is not counted, yet its name with a column stands between the quotes of the value.
    // Were literals searched too, this choice would be refused as using an unlinked table. The
    // label carries the same name without quotes, which does no harm because labels are not
    // searched.
    const ProportionChoice choice{side({false, true, false}, {{}, QStringLiteral("(jz_jzlqxxdjb.bz = 'jz_jzyjbrdjb.x')"), {}}, {{}, QStringLiteral("(备注 等于 jz_jzyjbrdjb.x)"), {}}),
                                  side({false, true, false}), Table::Entries};
    EXPECT_TRUE(std::holds_alternative<ProportionStatements>(buildStatements(choice)));
}

} // namespace
