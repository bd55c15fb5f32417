/*
 * Times the wait box against a retrieve of 300 triage rows started from the button. An event
 * filter on the whole application notes the box's first paint, and scripts on dw_1 note when the
 * retrieve starts and what the box's row label reads when it ends. All of them read one clock,
 * started just before the click and restarted when the lock is answered, so their times can be
 * compared.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/waitbox.h"
#include "platform/testing/fakeservices.h"

#include <QElapsedTimer>
#include <QLabel>

namespace regqueries {
namespace {

using testing::Department;

// When the wait box was first painted, on the clock of the test.
class BoxPaint : public QObject
{
public:
    explicit BoxPaint(const QElapsedTimer &clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~BoxPaint() override { qApp->removeEventFilter(this); }
    qint64 at = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first paint alone is kept: once at is 0 or more, later paints leave it as it is.
        if (at < 0 && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("waitbox"))
            at = m_clock.elapsed();
        // False passes the event on, so watching changes nothing in how the box is painted.
        return false;
    }

private:
    // A reference, so a restart of the clock by the lock's handler counts here too; the clock must
    // outlive this object.
    const QElapsedTimer &m_clock;
};

class WaitBoxOnRetrieve : public Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        QStringList rows;
        // One arrival a minute from 00:00 to 04:59, so i = 299 becomes 04:59:00 and a single day
        // holds all 300.
        for (int i = 0; i < 300; ++i) {
            const QByteArray time = QStringLiteral("2024-02-10 %1:%2:00").arg(i / 60, 2, 10, QLatin1Char('0'))
                                        .arg(i % 60, 2, 10, QLatin1Char('0')).toLatin1();
            rows << triage(QStringLiteral("B%1").arg(i), time.constData(), "Ⅲ级");
        }
        run(rows);
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        ASSERT_EQ(host::w_main::current()->openSheet(QStringLiteral("w_jzyjbrdjcx")), 1);
        w = dynamic_cast<w_jzyjbrdjcx *>(host::w_main::current()->sheet(QStringLiteral("w_jzyjbrdjcx")));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
    }

    rt::testing::FakeServices services;
    w_jzyjbrdjcx *w = nullptr;
};

// The user sees the box within a tenth of a second of asking, before the
// retrieve starts, also when the administrator lock was asked first; while
// the rows arrive the box counts them.
TEST_F(WaitBoxOnRetrieve, BoxIsOnScreenWithinATenthOfASecondAndCountsTheRows)
{
    const struct
    {
        const char *how;
        const char *begin;
        const char *end;
        long rows;
    } cases[] = {
        {"a day", "2024-02-10", "2024-02-10", 300},
        {"more than a year, through the lock", "2023-01-01", "2024-02-10", 300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        QElapsedTimer clock;
        BoxPaint painted(clock);
        qint64 retrieveStarted = -1;
        QString rowsWhenDone;
        w->dw_1.setScript(QStringLiteral("retrievestart"), [&](const rt::ValueList &) {
            retrieveStarted = clock.elapsed();
            return rt::Value(qint32(0));
        });
        w->dw_1.setScript(QStringLiteral("retrieveend"), [&](const rt::ValueList &) {
            const QWidget *box = host::waitbox::shown();
            if (const auto *rows = box ? box->findChild<QLabel *>(QStringLiteral("rows")) : nullptr)
                rowsWhenDone = rows->text();
            return rt::Value();
        });
        // The lock is the user's to answer: the time counts from its close.
        rt::testing::whenOpened(QStringLiteral("w_security"), [&clock](rt::Window &lock) {
            clock.restart();
            lock.closeWithReturn(QStringLiteral("OK"));
        });
        w->uo_1.em_1.setText(QLatin1String(c.begin));
        w->uo_1.em_2.setText(QLatin1String(c.end));
        clock.start();
        rt::testing::click(w->cb_js);
        // In the first case no lock opens, so its handler would still be waiting when the next
        // case begins.
        rt::testing::clearWhenOpened();

        EXPECT_EQ(w->dw_1.rowCount(), c.rows);
        ASSERT_GE(painted.at, 0) << "the box was never painted";
        EXPECT_LE(painted.at, 100);
        EXPECT_LT(painted.at, retrieveStarted);
        // The label still reads 256 when all 300 rows are in: the box counts in steps, and the
        // last 44 rows did not reach another one.
        EXPECT_EQ(rowsWhenDone, QStringLiteral("已读取 256 条记录"));
        EXPECT_EQ(host::waitbox::shown(), nullptr);
    }
}

} // namespace
} // namespace regqueries
