/*
 * Tests that turn lines of condition codes into SQL text with a readable sentence beside it, or
 * into a refusal. A fixture parses a small target grid from YAML before each test, and the lines
 * name its columns by position, so reordering the grid changes what the cases mean. One helper
 * hands the lines to the builder and another flattens the result into a single string, which lets
 * the case tables compare answers and refusals alike. Valid lines, refused lines and date values
 * have separate tables, and expected texts are exact down to the blanks.
 */
#include "zivuz/conditions/conditionbuilder.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <gtest/gtest.h>

namespace zivuz {
namespace {

// A triage grid as the builder sees it: column 5 the department (text),
// column 9 the triage time (date-time), a column without a heading, an
// upper-case text column, the decimal trauma flag, a number, and the list of
// entries closed by "|" that "=" looks into.
const char *kTarget = R"yaml(name: d_target
columns:
  - {name: jlxh, dbname: jz_jzyjbrdjb.jlxh, type: char(18)}
  - {name: brxm, dbname: jz_jzyjbrdjb.brxm, type: char(50)}
  - {name: jzkh, dbname: jz_jzyjbrdjb.jzkh, type: char(20), edit: {case: upper}}
  - {name: csbz, dbname: jz_jzyjbrdjb.csbz, type: decimal(0)}
  - {name: ksmc, dbname: jz_jzyjbrdjb.ksmc, type: char(50)}
  - {name: tw, dbname: jz_jzyjbrdjb.tw, type: number}
  - {name: qbflksmc, dbname: KSDMB.QBFLKSMC, type: char(200)}
  - {name: jsbz, type: char(10)}
  - {name: rysj, dbname: jz_jzyjbrdjb.rysj, type: datetime}
  - {name: bz, dbname: jz_jzyjbrdjb.bz, type: char(100)}
objects:
  - {type: text, name: jlxh_t, band: header, text: 记录序号}
  - {type: text, name: brxm_t, band: header, text: 病人姓名}
  - {type: text, name: jzkh_t, band: header, text: 就诊卡号}
  - {type: text, name: csbz_t, band: header, text: 创伤标志}
  - {type: text, name: ksmc_t, band: header, text: 分诊科室}
  - {type: text, name: tw_t, band: header, text: 体温}
  - {type: text, name: qbflksmc_t, band: header, text: 全部科室}
  - {type: text, name: rysj_t, band: header, text: 预检时间}
  - {type: text, name: bz_t, band: header, text: "备^注"}
)yaml";

class ConditionBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        auto d = dw::parseDefinition(kTarget, QStringLiteral("d_target.dw.yaml"), error);
        // ASSERT leaves SetUp at once, so *d is not read from an empty result, and gtest then
        // skips the test body instead of running it on a target without columns.
        ASSERT_TRUE(d) << error.toStdString();
        target.setDefinition(*d);
    }

    // Keeps the variant intact for a test that looks at the condition and the readable text
    // separately.
    std::variant<FilterAnswer, BuildRefusal> build(const std::vector<ConditionLine> &lines) const
    {
        return buildCondition(lines, target);
    }

    // The answer's text, or the refusal as "status: …", "box: …" or "nothing".
    QString outcome(const std::vector<ConditionLine> &lines) const
    {
        const auto built = build(lines);
        // get_if gives null when the variant holds the other alternative, so the std::get further
        // down can only meet a BuildRefusal and does not throw.
        if (const auto *answer = std::get_if<FilterAnswer>(&built))
            return answer->text();
        const auto &refusal = std::get<BuildRefusal>(built);
        // The prefix makes the place of the message part of the comparison: the right text shown
        // in the wrong place still fails. With no default branch, a Shown value added later falls
        // through to "nothing" until it gets a case here.
        switch (refusal.shown) {
        case BuildRefusal::Shown::StatusLine:
            return QStringLiteral("status: ") + refusal.text;
        case BuildRefusal::Shown::ErrorBox:
            return QStringLiteral("box: ") + refusal.text;
        // Only the fact that nothing is shown is reported; a text in such a refusal would go
        // unnoticed.
        case BuildRefusal::Shown::Nothing:
            break;
        }
        return QStringLiteral("nothing");
    }

    // Condition lines count these columns from 1 in the order of the YAML list: 2 brxm, 3 jzkh
    // with the upper-case edit, 4 csbz, 5 ksmc, 6 tw, 7 qbflksmc, 8 jsbz without a dbname, 9 rysj,
    // 10 bz with a "^" in its heading.
    dw::DataWindow target;
};

// The "(" of the first line takes the bracket depth to 1 and the ") AND" of the second brings it
// back to 0. The fourth line has no column and no value, so it ends the condition, and the AND
// before it is dropped from both texts.
TEST_F(ConditionBuilder, WritesTheWorkedExample)
{
    const auto built = build({
        {"(", 5, "like", "内科", "OR"},
        {" ", 5, "=", "外科", ") AND"},
        {" ", 9, ">=", "2014-01-01", "AND"},
        {" ", 0, "=", QString(), QString()},
    });
    // Must be an ASSERT: std::get on a refusal would throw.
    ASSERT_TRUE(std::holds_alternative<FilterAnswer>(built));
    const auto &answer = std::get<FilterAnswer>(built);
    // Blanks count: two stand after OR and AND, one after the opening brackets.
    EXPECT_EQ(answer.condition, "(( jz_jzyjbrdjb.ksmc like '%内科%' OR  jz_jzyjbrdjb.ksmc = '外科' ) AND  "
                                "jz_jzyjbrdjb.rysj >= TO_DATE('2014-01-01','yyyy-mm-dd hh24:mi:ss') )");
    // The readable half shows the date as typed and without quote marks, while the SQL half wraps
    // the same value in TO_DATE.
    EXPECT_EQ(answer.readable, "((分诊科室 模糊等于 ‘内科’ 或者 分诊科室 等于 ‘外科’ ) 并且 预检时间 大于或等于 2014-01-01)");
    // The "^" is the only mark between the two halves, so a value or heading that held one would
    // make the split ambiguous.
    EXPECT_EQ(answer.text(), answer.condition + "^" + answer.readable);
}

TEST_F(ConditionBuilder, WritesEachLineByItsColumnAndOperator)
{
    struct Case
    {
        std::vector<ConditionLine> lines;
        const char *answer;
    };
    // The blanks before the last bracket depend on what was left out. With 'abc' and a cut AND one
    // remains, with a null join two, and "is not null" with neither value nor join leaves three.
    // On the decimal column 是 becomes 1 and 否 becomes 0, while the readable half keeps the word.
    const Case cases[] = {
        // the trailing join goes from both texts; the blanks inside stay
        {{{QString(), 2, "=", "abc", "AND"}}, "( jz_jzyjbrdjb.brxm = 'abc' )^(病人姓名 等于 ‘abc’)"},
        {{{QString(), 2, "=", "abc", "OR"}}, "( jz_jzyjbrdjb.brxm = 'abc' )^(病人姓名 等于 ‘abc’)"},
        // a closing join at the end stays inside the outer brackets
        {{{"(", 2, "=", "a", "OR"}, {" ", 2, "=", "b", ") OR"}},
         "(( jz_jzyjbrdjb.brxm = 'a' OR  jz_jzyjbrdjb.brxm = 'b' ) )^((病人姓名 等于 ‘a’ 或者 病人姓名 等于 ‘b’ ))"},
        // a quote stays inside its text
        {{{QString(), 2, "=", "it's", QString()}}, "( jz_jzyjbrdjb.brxm = 'it''s'  )^(病人姓名 等于 ‘it's’)"},
        {{{QString(), 5, "like", "内科", QString()}}, "( jz_jzyjbrdjb.ksmc like '%内科%'  )^(分诊科室 模糊等于 ‘内科’)"},
        {{{QString(), 5, "not like", "内科", QString()}}, "( jz_jzyjbrdjb.ksmc not like '内科'  )^(分诊科室 不模糊等于 ‘内科’)"},
        // "=" looks for the entry among the others; the readable text keeps the user's words
        {{{QString(), 7, "=", "内科", QString()}}, "( KSDMB.QBFLKSMC like '%|内科|%'  )^(全部科室 等于 ‘内科’)"},
        {{{QString(), 7, "<>", "内科", QString()}}, "( KSDMB.QBFLKSMC <> '|内科|'  )^(全部科室 不等于 ‘内科’)"},
        // no value: two blanks between the operator and the join, no date check, no UPPER
        {{{QString(), 9, "is null", QString(), "AND"}}, "( jz_jzyjbrdjb.rysj is null  )^(预检时间 为空)"},
        {{{QString(), 3, "is not null", "ignored", QString()}}, "( jz_jzyjbrdjb.jzkh is not null   )^(就诊卡号 不为空)"},
        {{{QString(), 3, "=", "abc", QString()}}, "( jz_jzyjbrdjb.jzkh = UPPER('abc')  )^(就诊卡号 等于 ‘abc’)"},
        {{{QString(), 4, "=", "是", QString()}}, "( jz_jzyjbrdjb.csbz = 1  )^(创伤标志 等于 是)"},
        {{{QString(), 4, "<>", "否", QString()}}, "( jz_jzyjbrdjb.csbz <> 0  )^(创伤标志 不等于 否)"},
        {{{QString(), 6, ">=", "-37.5", QString()}}, "( jz_jzyjbrdjb.tw >= -37.5  )^(体温 大于或等于 -37.5)"},
        {{{QString(), 6, "<", "+.5", QString()}}, "( jz_jzyjbrdjb.tw < +.5  )^(体温 小于 +.5)"},
        // a value of blanks is a value
        {{{QString(), 2, "=", "  ", QString()}}, "( jz_jzyjbrdjb.brxm = '  '  )^(病人姓名 等于 ‘  ’)"},
        // the first incomplete line ends the condition; the lines after it do not count
        {{{QString(), 2, "=", "a", "AND"}, {QString(), 2, "=", QString(), "AND"}, {QString(), 2, "=", "c", QString()}},
         "( jz_jzyjbrdjb.brxm = 'a' )^(病人姓名 等于 ‘a’)"},
        {{{QString(), 2, "=", "a", "OR"}, {QString(), 2, QString(), "b", QString()}},
         "( jz_jzyjbrdjb.brxm = 'a' )^(病人姓名 等于 ‘a’)"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every case that differs.
    for (const Case &c : cases)
        EXPECT_EQ(outcome(c.lines), QString::fromUtf8(c.answer)) << c.answer;
}

TEST_F(ConditionBuilder, RefusesWhatWouldNotBeOneSoundCondition)
{
    // Three of the messages belong on the status line and the caret message in an error box; the
    // prefixes match those that outcome() writes.
    const QString syntax = QStringLiteral("status: ") + QString::fromUtf16(kSyntaxError);
    const QString number = QStringLiteral("status: ") + QString::fromUtf16(kNumberError);
    const QString brackets = QStringLiteral("status: ") + QString::fromUtf16(kBracketError);
    const QString caret = QStringLiteral("box: ") + QString::fromUtf16(kCaretError);
    struct Case
    {
        std::vector<ConditionLine> lines;
        // The expected string. It shares its name with the fixture's outcome(), which produces the
        // actual one.
        QString outcome;
        const char *why;
    };
    // An incomplete first line is a syntax refusal even when a complete line follows, whereas an
    // incomplete later line merely ends the condition. For the first bracket case the depth runs
    // 0, -1 after ") OR", 0 after "(", and -1 after ")".
    const Case cases[] = {
        {{}, syntax, "no line"},
        {{{QString(), 0, "=", "a", QString()}, {QString(), 2, "=", "b", QString()}}, syntax, "line 1 without a column"},
        {{{QString(), 99, "=", "a", QString()}}, syntax, "a column the target does not have"},
        {{{QString(), 8, "=", "a", QString()}}, syntax, "a column without a database name"},
        {{{QString(), 2, "= 'a' OR 1 =", "a", QString()}}, syntax, "an operator outside the list"},
        {{{"((", 2, "=", "a", QString()}}, syntax, "a bracket outside the list"},
        {{{QString(), 2, "=", "a", ") OR 1=1 OR ("}}, syntax, "a join outside the list"},
        {{{QString(), 6, "=", "abc", QString()}}, number, "a text on a number column"},
        {{{QString(), 6, "=", "1) OR (1=1", QString()}}, number, "an escape through a number"},
        {{{QString(), 6, "=", " 37", QString()}}, number, "blanks are no number"},
        {{{QString(), 6, "=", "3.6.5", QString()}}, number, "two decimal points"},
        {{{QString(), 6, "=", "是", QString()}}, number, "是 only on a decimal column"},
        {{{QString(), 6, "=", "-", QString()}}, number, "a sign alone"},
        // brackets that close below the outer level or stay open
        {{{QString(), 2, "=", "a", ") OR"}, {"(", 2, "=", "b", ")"}}, brackets, "an OR escaping the caller's limits"},
        {{{"(", 2, "=", "a", "AND"}, {QString(), 2, "=", "b", QString()}}, brackets, "a bracket left open"},
        {{{QString(), 2, "=", "a", ")"}}, brackets, "a bracket closed that never opened"},
        {{{QString(), 2, "=", "a^b", QString()}}, caret, "a ^ in a value"},
        {{{QString(), 10, "=", "a", QString()}}, caret, "a ^ in a heading"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outcome(c.lines), c.outcome) << c.why;
}

// A value ends in one of three ways: a date, the date message, or silence. The accepted forms are
// 8, 10, 18 or 19 characters long, so 2014-1-05 passes with a time (18) but matches no form alone
// (9). Length is not enough: 2014.01.05 has 10 characters and the wrong separators.
TEST_F(ConditionBuilder, TakesDatesInTheSevenFormsOnly)
{
    const QString dateError = QStringLiteral("status: ") + QString::fromUtf16(kDateError);
    // Expected start of an answer, cut off just before the readable value. Slashes turn into
    // dashes and 20140105 gains them, but a one-digit month is not padded: 2014/1/05 gives
    // 2014-1-05.
    const auto to = [](const char *text) {
        return QStringLiteral("( jz_jzyjbrdjb.rysj = TO_DATE('%1','yyyy-mm-dd hh24:mi:ss')  )^(预检时间 等于 ")
            .arg(QLatin1String(text));
    };
    struct Case
    {
        const char *value;
        QString outcome;   // the answer's start, or the refusal
    };
    const Case cases[] = {
        {"20140105", to("2014-01-05")},
        {"2014-01-05", to("2014-01-05")},
        {"2014/01/05", to("2014-01-05")},
        {"2014-1-05 08:30:00", to("2014-1-05 08:30:00")},
        {"2014/1/05 08:30:00", to("2014-1-05 08:30:00")},
        {"2014-01-05 08:30:00", to("2014-01-05 08:30:00")},
        {"2014/01/05 23:59:59", to("2014-01-05 23:59:59")},
        // a form, but no day of the calendar: the message
        {"20141305", dateError},
        {"2014-1-5", dateError},          // eight characters: 2014, -1, -5
        {"2014-02-30", dateError},
        {"abcdefgh", dateError},
        {"0000-01-01", dateError},
        // a form, but no time of day: the message
        {"2014-01-05 24:00:00", dateError},
        {"2014-01-05 08:60:00", dateError},
        {"2014-01-05 08:30:60", dateError},
        {"2014-01-05 0a:30:00", dateError},
        {"2014-01-05T08:30:00", dateError},
        {"2014-1-05 08:30:0'", dateError},
        // no form at all: nothing said
        {"2014.01.05", QStringLiteral("nothing")},
        {"2014-1-05", QStringLiteral("nothing")},
        {" 2014-01-05", QStringLiteral("nothing")},
        {"2014-01-05') OR (1=1", QStringLiteral("nothing")},
    };
    for (const Case &c : cases) {
        const QString got = outcome({{QString(), 9, "=", QString::fromUtf8(c.value), QString()}});
        // A prefix is enough to tell the results apart, as answers start with "(" and refusals
        // with "status: " or "nothing". The readable date after the prefix is not compared.
        EXPECT_TRUE(got.startsWith(c.outcome)) << c.value << " gave " << got.toStdString();
    }
}

} // namespace
} // namespace zivuz
