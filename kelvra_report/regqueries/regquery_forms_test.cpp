/*
 * Checks the printed registration forms on two levels. The first test loads each form as a bare
 * DataWindow, retrieves one record and compares the texts painted on its first page; the second
 * opens the registration windows, clicks their print button and looks at what reached the fake
 * printer. Both draw on one fixture, in which record A1 has most fields filled and A2 has the
 * gaps: no readable temperature, a birth date in 1900 and no entry row.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_painter.h"
#include "platform/host/registration/registrationview.h"
#include "platform/host/windows/w_main.h"
#include "platform/testing/fakeservices.h"

namespace regqueries {
namespace {

using testing::Department;

// The forms the library keeps for the host's registration windows: the four
// triage cards and the observation case front page.
class FormObjects : public Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/codes.sql")))
            << server.error.text.toStdString();
        // The department code JZNK has the name 急诊内科 in ksdmb, while A1 itself stores 内科. A form
        // that prints 急诊内科 must therefore have looked the code up. The card number K1 likewise
        // links A1 to its row in jz_brjbxxk, where the identity number is kept.
        run({"INSERT INTO ksdmb (ksdm, ksmc) VALUES ('JZNK', '急诊内科')",
             triage(QStringLiteral("A1"), "2024-02-01 08:00:00", "Ⅱ级",
                    {QStringLiteral("ksdm = 'JZNK'"), QStringLiteral("ksmc = '内科'"), QStringLiteral("szy = 80"),
                     QStringLiteral("ghyyxh = 3"), QStringLiteral("ttpf = 4"), QStringLiteral("xb = '女'"),
                     QStringLiteral("bah = 'B0042'"), QStringLiteral("jzkh = 'K1'")}),
             triage(QStringLiteral("A2"), "2024-02-02 09:00:00", "Ⅳ级",
                    {QStringLiteral("tw = -1"), QStringLiteral("csrq = ") + date("1900-01-01 00:00:00")}),
             "INSERT INTO jz_brjbxxk (jzkh, sfzhm) VALUES ('K1', '110101198005060021')",
             "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, cwh, lqzd) VALUES (1, 'A1', "
                 + date("2024-02-01 09:00:00") + ", '抢救室', '12', '肺炎')",
             "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx, ksmc) VALUES (1, 'A1', "
                 + date("2024-02-03 10:00:00") + ", '住院', '呼吸内科病区')",
             "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx) VALUES (2, 'A2', "
                 + date("2024-02-02 11:00:00") + ", '回家')"});
    }

    // Retrieves the form for the record; answers the texts its page prints.
    static QStringList printed(const char *form, const char *key, long &rows)
    {
        // A new DataWindow for each call, so no row or text carries over from one form to the
        // next.
        dw::DataWindow d;
        QString error;
        EXPECT_TRUE(d.setDataObject(QLatin1String(form), &error)) << error.toStdString();
        d.setTransObject(&host::sqlca);
        rows = d.retrieve({rt::Value(QString::fromLatin1(key))});
        QStringList texts;
        // Painting is done only for exactly one row; otherwise the caller gets an empty list and
        // learns the reason from rows.
        if (rows != 1)
            return texts;
        dw::PagePainter painter(d, d.pageMap());
        // The list must be attached before page() runs, since it is filled while the page is
        // painted. Texts on later pages are not collected.
        painter.recordTexts(&texts);
        painter.page(1);
        return texts;
    }
};

TEST_F(FormObjects, EachFormRetrievesItsRecordAndPrintsIt)
{
    struct Case
    {
        // The name of the form's definition, which goes to setDataObject.
        const char *form;
        const char *key;
        // Texts that must each appear as a whole printed text, in any order.
        QStringList shown;
        QStringList notShown;
    };
    const Case cases[] = {
        {"d_jzyjbqdy", "A1", {"急\r\n诊", "2024-02-01 08:00", "急诊内科", "36.8", "80", "120/80", "18", "97", "序号:3",
                              "疼痛评分:", "4"}, {}},
        {"d_jzyjbqdy", "A2", {"不升"}, {"序号:"}},
        {"d_jzyjbqdy2", "A1", {"疼痛:", "120/80", "97"}, {"序号:3", "疼痛评分:"}},
        {"d_jzyjbqdy3", "A1", {"姓名:", "病人A1", "性别:", "女", "病案号:", "B0042", "分诊科室：", "预检时间:", "体温:",
                               "序号:3"}, {}},
        // The name, sex and case number labels stand only beside a value.
        {"d_jzyjbqdy3", "A2", {"姓名:"}, {"性别:", "病案号:"}},
        {"d_jzyjbqdy4", "A1", {"病人A1", "请持此卡候诊，病情变化请及时告知分诊护士"}, {}},
        {"d_jzlgbasy", "A1", {"急诊留观病案首页", "病人A1", "110101198005060021", "抢救室", "肺炎", "住院",
                              "呼吸内科病区", "2024-02-03 10:00", "12", "3", "43"}, {}},
        // A departure without an entry row, of a patient of unknown age.
        {"d_jzlgbasy", "A2", {"回家", "不详", "不升"}, {"抢救室"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.key);
        long rows = 0;
        const QStringList texts = printed(c.form, c.key, rows);
        // Fatal, because without a row printed() returns no texts and the checks below would say
        // nothing about the form.
        ASSERT_EQ(rows, 1);
        // contains() compares whole texts, not parts of them: "4" is not satisfied by "43". In the
        // same way "序号:" in notShown rules out a bare label without its number, while A1, with
        // ghyyxh = 3, prints "序号:3".
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
        for (const QString &text : c.notShown)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
    }
    for (const char *form : {"d_jzyjbqdy", "d_jzyjbqdy2", "d_jzyjbqdy3", "d_jzyjbqdy4", "d_jzlgbasy"}) {
        // Starts at -1 so that the expected 0 can only come from retrieve(): an unknown key is an
        // empty result, not an error.
        long rows = -1;
        printed(form, "NONE", rows);
        EXPECT_EQ(rows, 0) << form;
    }
}

// The triage registration prints its card, the departure registration its
// case front page, each for the record the window shows.
TEST_F(FormObjects, RegistrationWindowsPrintTheRecordTheyShow)
{
    // Created before the first window opens and kept for the whole test; its printer and message
    // box record what the windows do.
    rt::testing::FakeServices services;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    struct Case
    {
        const char *window;
        const char *form;
    };
    for (const Case &c : {Case{"w_jzyjbrdj", "d_jzyjbqdy"}, Case{"w_jzlqxxdj0", "d_jzlgbasy"}}) {
        SCOPED_TRACE(c.window);
        // Both windows share one fake printer, so it is emptied first and the size of 1 below
        // counts this window's job alone.
        services.printer.printed.clear();
        // Opened with a key that matches no record, so that the print button can be checked in its
        // empty state before A1 is loaded.
        ASSERT_EQ(frame->openSheet(QLatin1String(c.window), rt::OpenParm(QStringLiteral("NONE"))), 1);
        // Both windows are handled through their common base; the cast gives null if the sheet is
        // of another kind.
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QLatin1String(c.window)));
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->cb_print.enabled()) << "no record, nothing to print";
        // Loads A1 into the window that is already open; the click below depends on it, since the
        // button is disabled without a record.
        ASSERT_EQ(view->wf_jsxx(QStringLiteral("A1")), 1);
        rt::testing::click(view->cb_print);
        // Fatal, because the next lines read element 0.
        ASSERT_EQ(services.printer.printed.size(), 1);
        EXPECT_EQ(services.printer.printed[0].first.documentName, QLatin1String(c.form));
        EXPECT_EQ(services.printer.printed[0].second.size(), 1);
        EXPECT_TRUE(services.messageBox.shown.isEmpty());
        // Closed before the next window opens; view must not be used after this.
        view->close();
    }
}

} // namespace
} // namespace regqueries
