/*
 * Checks the lexer and the parser through their public functions: the values and positions of
 * tokens, the exact wording and place of errors, the limits on depth, nesting and size, and a set
 * of expressions that have to parse. Most cases sit in tables walked by a loop, with the source
 * text attached to each failure. The parser tests look at whether a tree comes back and at the
 * error text, not at the shape of the tree.
 */
#include "platform/datawindow/expression/lexer.h"
#include "platform/datawindow/expression/parser.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// Uses EXPECT rather than ASSERT because the fatal macros need a function returning void. The test
// therefore goes on after a failed split, and the check for an empty list keeps front() from being
// called on it.
QString firstString(const QString &text)
{
    std::vector<Token> tokens;
    QString error;
    EXPECT_TRUE(tokenize(text, tokens, error)) << error.toStdString();
    return tokens.empty() ? QString() : tokens.front().text;
}

// A tilde introduces an escape: before a quote or another tilde it yields that character, before
// t, r or n the control character. The other kind of quote needs no escape.
TEST(ExpressionLexer, TextLiteralsResolveTheirEscapes)
{
    const struct {
        const char *source;
        const char *value;
    } cases[] = {
        {"'it~'s'", "it's"},
        {"\"say ~\"hi~\"\"", "say \"hi\""},
        {"'a~~b'", "a~b"},
        {"'a~tb~rc~nd'", "a\tb\rc\nd"},
        {"'it''s'", "it's"},           // doubled as SQL writes it
        {"\"it's\"", "it's"},
        {"''", ""},
        {"'内科'", "内科"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstString(QString::fromUtf8(c.source)), QString::fromUtf8(c.value)) << c.source;
}

TEST(ExpressionLexer, QualifiedNamesAndColumnNumbersAreOneToken)
{
    std::vector<Token> tokens;
    QString error;
    ASSERT_TRUE(tokenize(QStringLiteral("jz_jzyjbrdjb.rysj >= #12"), tokens, error));
    // Three visible tokens and the closing End. This has to be an ASSERT, as the lines below index
    // into the list.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].kind, TokenKind::Name);
    EXPECT_EQ(tokens[0].text, QStringLiteral("jz_jzyjbrdjb.rysj"));
    EXPECT_EQ(tokens[1].kind, TokenKind::GreaterEqual);
    EXPECT_EQ(tokens[2].kind, TokenKind::ColumnNumber);
    EXPECT_EQ(tokens[2].text, QStringLiteral("12"));
    // Counted from 1 and pointing at the # sign, though the text holds just the digits: the name
    // fills 1 to 17 and the operator 19 and 20.
    EXPECT_EQ(tokens[2].position, 22);
}

// Positions point at the offending token, or one past the last character at the end: "a +" has
// three characters, so 4. Function errors point at the name instead. Unterminated literals, stray
// characters and malformed numbers are reported by tokenize() and have to come through unchanged.
TEST(ExpressionParser, ErrorsNameWhatAndWhere)
{
    const struct {
        const char *source;
        const char *error;
    } cases[] = {
        {"a +", "expression ends too early at the end (position 4)"},
        {"(a + b", "expected ')' at the end (position 7)"},
        {"a + * b", "unexpected '*' at position 5"},
        {"a b", "unexpected 'b' at position 3"},
        {"'open", "unterminated text literal at position 1"},
        {"a ? b", "unexpected character '?' at position 3"},
        {"frobnicate(1)", "unknown function 'frobnicate' at position 1"},
        {"left('a')", "wrong number of arguments for 'left' at position 1"},
        {"sum(a for nothing)", "expected all, group, page, crosstab or graph after for at position 11"},
        {"sum(a for group x)", "expected a group number at position 17"},
        {"len(a for all)", "'len' takes no range at position 1"},
        {"sum(a, b for all)", "wrong number of arguments for 'sum' at position 1"},
        {"max(a, b for all)", "wrong number of arguments for 'max' at position 1"},
        {"a is b", "expected null after is at position 6"},
        {"case(a then 1)", "expected when at position 8"},
        {"case(a when 1 else 2)", "expected then at position 15"},
        {"12abc", "malformed number at position 1"},
    };
    for (const auto &c : cases) {
        int count = 0;
        QString error;
        EXPECT_EQ(parseExpression(QString::fromUtf8(c.source), count, error), nullptr) << c.source;
        EXPECT_EQ(error.toStdString(), c.error) << c.source;
    }
}

TEST(ExpressionParser, RefusesTextsThatWouldExhaustTheStack)
{
    int count = 0;
    QString error;
    // Brackets, not and the sign each recurse through a different method, so each needs its own
    // nesting check and its own case here.
    EXPECT_EQ(parseExpression(QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')'), count, error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("expression nested too deeply"))) << error.toStdString();
    EXPECT_EQ(parseExpression(QStringLiteral("not ").repeated(5000) + QStringLiteral("a"), count, error), nullptr);
    EXPECT_EQ(parseExpression(QStringLiteral("-").repeated(5000) + QStringLiteral("1"), count, error), nullptr);
    // A chain of one operator is as deep as it is long, though the parse does not recurse on it.
    EXPECT_EQ(parseExpression(QStringLiteral("1").append(QStringLiteral(" + 1").repeated(50000)), count, error), nullptr);
    // The first plus is at position 3 and each further one 4 later, so the 1000th, which would
    // make depth 1001, is at 3 + 999 * 4 = 3999.
    EXPECT_EQ(error.toStdString(), "expression nested too deeply at position 3999");
    // Chains within chains add up: four levels of 300 terms each.
    QString chains = QStringLiteral("1");
    // The bracketed chain becomes the leftmost operand of the next one, so the depth goes 301,
    // 601, 901 and passes 1000 within the fourth level.
    for (int level = 0; level < 4; ++level)
        chains = QStringLiteral("(") + chains + QStringLiteral(" + 1").repeated(300) + QStringLiteral(")");
    EXPECT_EQ(parseExpression(chains, count, error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("expression nested too deeply"))) << error.toStdString();
    // Just inside the limit: 999 operators make a tree of depth 1000.
    EXPECT_NE(parseExpression(QStringLiteral("1").append(QStringLiteral(" + 1").repeated(999)), count, error), nullptr);
    // The list hangs flat under one node, so the node count is what stops it.
    EXPECT_EQ(parseExpression(QStringLiteral("jlxh in (1") + QStringLiteral(", 1").repeated(50000) + QStringLiteral(")"),
                              count, error),
              nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("expression too long"))) << error.toStdString();
    // 50 brackets take 51 * 3 = 153 nesting levels, below the limit of 200.
    EXPECT_NE(parseExpression(QStringLiteral("(").repeated(50) + QStringLiteral("1") + QStringLiteral(")").repeated(50),
                              count, error), nullptr);
}

// Covers keywords and function names in mixed case, blanks inside brackets, nested calls, every
// form of case test and distinct without keys. The last entry mixes the levels and reads as ((not
// (a = 1)) and (b <> 2)) or ((-(c ^ 2)) < 3).
TEST(ExpressionParser, AcceptsTheFormsTheWindowsWrite)
{
    const char *const sources[] = {
        "If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))",
        "if( if( isNull(isupdate),0,isupdate) = 0,1,0)",
        "if(sum(lqrc for all ) > 0,String(sum(lqrc for all )),'')",
        "'共有 '+pageCount()+' 页'+' 当前为第 '+page()+' 页'",
        "category+\"(\"+ sumforcategory  +\")\"",
        "round(avg(rc_2 for all ),0)",
        "count(yjjlxh for group 1)",
        "leftTrim(rightTrim(If(rowcount()>0,'@ksmc','科室名称' )))",
        "Pos(Lower(LookUpDisplay(name)),'it~'s') > 0",
        "rq = Date ('2014-04-23')",
        "(( jz_jzyjbrdjb.ksmc like '%内科%' OR  jz_jzyjbrdjb.ksmc = '外科' ) AND "
        " jz_jzyjbrdjb.rysj >= TO_DATE('2014-01-01','yyyy-mm-dd hh24:mi:ss') )",
        "( xtcsb.csmc is not null  AND  xtcsb.csz not like '%a%' )",
        "case(grade when 1 then 'red' when 2, 3 then 'yellow' when 4 to 6 then 'green' when is > 6 then 'x' else 'none')",
        "count(ksdm for all distinct)",
        "not a = 1 and b <> 2 or -c ^ 2 < 3",
    };
    for (const char *source : sources) {
        int count = 0;
        QString error;
        EXPECT_NE(parseExpression(QString::fromUtf8(source), count, error), nullptr) << source << ": " << error.toStdString();
    }
}

} // namespace
} // namespace dw
