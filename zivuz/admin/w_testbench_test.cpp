#include "zivuz/admin/admin_testing.h"
#include "zivuz/admin/w_testbench.h"

#include "platform/host/globals.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/menus/m_paint.h"

namespace zivuz {
namespace {

class TestBench : public testing::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // 0001 of the administrators' group, which holds the right; 0002 of
        // the clinicians', which does not.
        run({"INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0001', '系统管理员')",
             "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0002', '张医生')",
             "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_test')"});
        host::gs_key = QStringLiteral("test-bench-key");
    }

    w_test *openBench(const char *user)
    {
        login.userid = QString::fromLatin1(user);
        rt::openWindow(QStringLiteral("w_test"));
        return static_cast<w_test *>(rt::findWindow(QStringLiteral("w_test")));
    }
};

TEST_F(TestBench, OpensOnlyForAUserWhomAGroupGrantsIt)
{
    struct Case { const char *user; bool opens; };
    for (const Case &c : {Case{"0002", false}, Case{"", false}, Case{"9999", false}, Case{"0001", true}}) {
        services.messageBox.shown.clear();
        w_test *w = openBench(c.user);
        QCoreApplication::processEvents();
        w = static_cast<w_test *>(rt::findWindow(QStringLiteral("w_test")));
        EXPECT_EQ(w != nullptr, c.opens) << c.user;
        EXPECT_EQ(shownTexts().isEmpty(), c.opens) << c.user;
    }
    w_test *w = static_cast<w_test *>(rt::findWindow(QStringLiteral("w_test")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    ASSERT_NE(w->lm_paint, nullptr);
    EXPECT_EQ(w->lm_paint->m_1.items(), QList<rt::Menu *>({&w->lm_paint->m_brush1}));
    EXPECT_EQ(w->dw_4.rowCount(), 1);
    ASSERT_EQ(w->dw_3.buttons().size(), 1u);
    EXPECT_EQ(w->dw_3.buttons()[0]->text(), QStringLiteral("test"));
    EXPECT_EQ(w->dw_3.buttons()[0]->x(), 0);
    EXPECT_EQ(w->tab_1.selectedTab(), 1);
}

TEST_F(TestBench, BirthDatesComeFromTheIdentityNumbersThatHoldOne)
{
    w_test *w = openBench("0001");
    ASSERT_NE(w, nullptr);
    const QDateTime before = at("2000-01-01 00:00:00");
    struct Case { const char *sfzhm; const char *csrq; };
    // Each row starts with the date "before": a row left alone keeps it.
    const Case cases[] = {
        {"110101199003070012", "1990-03-07 00:00:00"},
        {"11010119900307001", "1990-03-07 00:00:00"},
        // A month the calendar lacks: no date, not the row above's.
        {"110101199013070012", ""},
        {"110101900307001", "1990-03-07 00:00:00"},
        {"1101019003070011", "1990-03-07 00:00:00"},
        // Only "19" and four digits: the server takes the day as the first.
        {"11010190030700", "1990-03-01 00:00:00"},
        {"1101019003070", "2000-01-01 00:00:00"},
        {"1101011990030700123", "2000-01-01 00:00:00"},
        {"", "2000-01-01 00:00:00"},
        {"(港)1234567890123", "2000-01-01 00:00:00"},
    };
    for (const Case &c : cases) {
        const long row = w->dw_2.insertRow(0);
        w->dw_2.setItem(row, QStringLiteral("sfzhm"), rt::Value(QString::fromUtf8(c.sfzhm)));
        w->dw_2.setItem(row, QStringLiteral("csrq"), rt::Value(before));
    }
    rt::testing::click(w->cb_4);
    for (long row = 1; row <= long(std::size(cases)); ++row) {
        const Case &c = cases[row - 1];
        EXPECT_EQ(w->dw_2.getItemDateTime(row, QStringLiteral("csrq")), at(c.csrq)) << c.sfzhm;
    }
    EXPECT_EQ(w_test::wf_birthdatetext(QStringLiteral("11010190030700")), QStringLiteral("199003"));
}

TEST_F(TestBench, InputCodesAreTheFirstSixLettersOfThePinyin)
{
    w_test *w = openBench("0001");
    ASSERT_NE(w, nullptr);
    rt::testing::click(w->cb_3);
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    struct Case { const char *dwmc; const char *srm1; };
    const Case cases[] = {{"北京医院", "BJYY"}, {"中华人民共和国卫生部", "ZHRMGH"}};
    for (const Case &c : cases)
        w->dw_1.setItem(w->dw_1.insertRow(0), QStringLiteral("dwmc"), rt::Value(QString::fromUtf8(c.dwmc)));
    rt::testing::click(w->cb_3);
    for (long row = 1; row <= 2; ++row)
        EXPECT_EQ(w->dw_1.getItemString(row, QStringLiteral("srm1")), QString::fromUtf8(cases[row - 1].srm1));
    // 检索数据 changes nothing.
    rt::testing::click(w->cb_5);
    EXPECT_EQ(w->dw_1.rowCount(), 2);
}

TEST_F(TestBench, EnciphersDeciphersAndDigests)
{
    w_test *w = openBench("0001");
    ASSERT_NE(w, nullptr);
    w->sle_1.setText(QStringLiteral("急诊abc"));
    rt::testing::click(w->cb_1);
    EXPECT_FALSE(w->sle_2.text().isEmpty());
    EXPECT_NE(w->sle_2.text(), QStringLiteral("急诊abc"));
    w->sle_1.setText(QString());
    rt::testing::click(w->cb_2);
    EXPECT_EQ(w->sle_1.text(), QStringLiteral("急诊abc"));
    w->sle_3.setText(QStringLiteral("abc"));
    rt::testing::click(w->cb_7);
    EXPECT_EQ(w->sle_4.text(), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

TEST_F(TestBench, TheProcedureCallShowsTheServersAnswer)
{
    w_test *w = openBench("0001");
    ASSERT_NE(w, nullptr);
    rt::testing::click(w->cb_8);
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].title, QStringLiteral("-1"));
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("ORA-06550")))
        << services.messageBox.shown[0].text.toStdString();
}

} // namespace
} // namespace zivuz
