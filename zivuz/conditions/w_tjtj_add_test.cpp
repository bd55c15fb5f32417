/*
 * Checks the name dialog from the opener's side: what it shows, what it proposes and what stands
 * in the message object after it closes. The tests go through askName, whose script works the open
 * dialog and must close it with OK or cancel.
 */
#include "zivuz/conditions/conditions_testing.h"
#include "zivuz/conditions/w_tjtj_add.h"

namespace zivuz {
namespace {

using SaveName = testing::ConditionsTest;

// Opens the dialog on the given condition text and returns its answer. The script is registered
// before openWindow, which returns only once the dialog has closed.
QString askName(const QString &text, std::function<void(w_tjtj_add &)> script)
{
    rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [script](rt::Window &w) { script(static_cast<w_tjtj_add &>(w)); });
    // A leftover value that no test expects, so an answer the dialog failed to set would show up.
    rt::message().StringParm = QStringLiteral("stale");
    EXPECT_EQ(rt::openWindow(QStringLiteral("w_tjtj_add"), rt::OpenParm(text)), 1);
    return rt::message().StringParm;
}

TEST_F(SaveName, ProposesTheSignInTimeAndAnswersTheNameAsTyped)
{
    QString shown;
    EXPECT_EQ(askName(QStringLiteral("病人姓名等于‘张三’"), [&](w_tjtj_add &a) {
                  shown = a.mle_1.text();
                  EXPECT_TRUE(a.mle_1.displayOnly());
                  rt::testing::click(a.cb_ok);
              }),
              "统计条件2014-03-01 08:05:09");
    EXPECT_EQ(shown, "病人姓名等于‘张三’");
    EXPECT_EQ(askName(QString(), [](w_tjtj_add &a) {
                  a.mle_2.setText(QStringLiteral("  发热 "));
                  rt::testing::click(a.cb_ok);
              }),
              "  发热 ")
        << "blanks around the name stay";
}

TEST_F(SaveName, RefusesAnEmptyNameAndCancelsWithNothing)
{
    bool stayedOpen = false;
    EXPECT_EQ(askName(QStringLiteral("条件"), [&](w_tjtj_add &a) {
                  a.mle_2.setText(QString());
                  rt::testing::click(a.cb_ok);
                  // Read between the two clicks: the refused OK must leave the dialog open for the
                  // cancel that follows.
                  stayedOpen = a.isOpen();
                  rt::testing::click(a.cb_cancel);
              }),
              "");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownTexts(), QStringList{"错误|\r\n请填写统计条件描述名称！"});
}

TEST_F(SaveName, TakesFiftyCharactersAtMost)
{
    EXPECT_EQ(askName(QString(), [](w_tjtj_add &a) {
                  // The proposed name would use up part of the limit, so it is cleared before 60
                  // characters are typed, of which 50 remain.
                  a.mle_2.setText(QString());
                  rt::testing::typeText(a.mle_2, QString(60, QChar(u'长')));
                  rt::testing::click(a.cb_ok);
              }),
              QString(50, QChar(u'长')));
}

} // namespace
} // namespace zivuz
