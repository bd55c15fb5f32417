#include "zivuz/rights/rights_testing.h"
#include "zivuz/rights/w_ksmc_select.h"

#include "platform/runtime/message.h"

#include <QTimer>

#include <functional>

namespace zivuz {
namespace {

class DepartmentPicker : public testing::RightsTest
{
protected:
    void SetUp() override
    {
        testing::RightsTest::SetUp();
        // A ward two levels below the centre.
        run({"INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm) VALUES ('JZNK1', '内科一病区', 20, 1, 0, 'JZNK')"});
    }

    // Runs the script in the picker once its tree is built. The tree is built
    // after open, behind the wait box, which lets events run while it shows:
    // the script waits for the tree rather than run inside the wait.
    QString pick(const QString &parm, std::function<void(w_ksmc_select &)> script)
    {
        rt::testing::whenOpened(QStringLiteral("w_ksmc_select"), [&](rt::Window &window) {
            auto &picker = static_cast<w_ksmc_select &>(window);
            runOnceBuilt(picker, script, 200);
        });
        rt::message().StringParm = QStringLiteral("earlier");
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_ksmc_select"), rt::OpenParm(parm)), 1);
        return rt::message().StringParm;
    }

    static void runOnceBuilt(w_ksmc_select &picker, const std::function<void(w_ksmc_select &)> &script, int tries)
    {
        if (picker.tv_1.findItem(rt::TreeNavigation::Root, 0) != -1 || tries == 0) {
            script(picker);
            return;
        }
        QTimer::singleShot(10, &picker, [&picker, script, tries] { runOnceBuilt(picker, script, tries - 1); });
    }

};

TEST_F(DepartmentPicker, AnswersThePickWithItsPathsUpToTheTop)
{
    struct Case
    {
        const char *code;   // nullptr: nothing selected
        const char *answer;
    };
    const Case cases[] = {
        {"JZNK1", "JZNK1^内科一病区^|JZNK1|JZNK|JZZX|^|内科一病区|急诊内科|急诊中心|^"},
        {"JZZX", "JZZX^急诊中心^|JZZX|^|急诊中心|^"},
        {nullptr, "^^^^"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const QString answer = pick(QStringLiteral("100^200"), [&](w_ksmc_select &w) {
            EXPECT_EQ(w.title(), QStringLiteral("选择父类科室"));
            EXPECT_EQ(w.x(), 100);
            EXPECT_EQ(w.y(), 200);
            if (c.code)
                w.tv_1.selectItem(testing::treeItemOf(w.tv_1, QString::fromLatin1(c.code)));
            rt::testing::click(w.cb_ok);
        });
        EXPECT_EQ(answer, QString::fromUtf8(c.answer));
    }
}

// The tree: the departments in use under the one above them, the centre and
// the consultants at the top; the department no longer in use is left out.
TEST_F(DepartmentPicker, TheTreeHoldsTheDepartmentsInUseUnderTheirParents)
{
    const QString answer = pick(QString(), [](w_ksmc_select &w) {
        EXPECT_EQ(w.x(), 0);
        EXPECT_EQ(w.y(), 0);
        const qint32 top = w.tv_1.findItem(rt::TreeNavigation::Root, 0);
        rt::TreeViewItem item;
        w.tv_1.getItem(top, item);
        EXPECT_EQ(item.label, QStringLiteral("急诊中心"));
        const qint32 next = w.tv_1.findItem(rt::TreeNavigation::Next, top);
        w.tv_1.getItem(next, item);
        EXPECT_EQ(item.label, QStringLiteral("会诊科室"));
        EXPECT_EQ(w.tv_1.findItem(rt::TreeNavigation::Next, next), -1);
        QStringList below;
        for (qint32 h = w.tv_1.findItem(rt::TreeNavigation::Child, top); h != -1;
             h = w.tv_1.findItem(rt::TreeNavigation::Next, h)) {
            w.tv_1.getItem(h, item);
            below << item.data.toString();
        }
        EXPECT_EQ(below, (QStringList{"JZNK", "JZWK", "JZEK", "JZFK", "JZYK", "JZEB", "JZSJ", "QJS", "LGS", "EICU"}));
        EXPECT_EQ(testing::treeItemOf(w.tv_1, QStringLiteral("JZZY")), -1);
        EXPECT_NE(testing::treeItemOf(w.tv_1, QStringLiteral("JZNK1")), -1);
        rt::testing::pressKey(w, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, QString()) << "Esc leaves without a pick";
    EXPECT_EQ(pick(QString(), [](w_ksmc_select &w) { rt::testing::click(w.cb_exit); }), QString());
}

} // namespace
} // namespace zivuz
