#include "platform/host/windows/waitbox.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/view/datawindowview.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace host {
namespace {

// Counts the paints of one widget, or of the wait box once it exists.
class Paints : public QObject
{
public:
    explicit Paints(QObject *watched = nullptr) : m_watched(watched) { qApp->installEventFilter(this); }
    ~Paints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool mine = m_watched ? watched == m_watched
                                    : watched->objectName() == QLatin1String("waitbox");
        if (mine && event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QObject *m_watched;
};

QString rowsShown()
{
    return waitbox::shown()->findChild<QLabel *>(QStringLiteral("rows"))->text();
}

TEST(WaitBox, IsOnTheScreenWhenOpenReturnsAndShowsTheRowsReadAsTheyCome)
{
    // A window with a text and a data window, as a report window has them.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *line = new QLabel(QStringLiteral("统计条件："));
    dw::DataWindow data;
    auto *grid = new dw::DataWindowView(data);
    layout->addWidget(line);
    layout->addWidget(grid);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    Paints box;
    waitbox::open(QStringLiteral("系统正在检索数据，请稍候..."));
    ASSERT_NE(waitbox::shown(), nullptr);
    EXPECT_TRUE(waitbox::shown()->windowHandle()->isExposed());
    EXPECT_GE(box.count, 1) << "painted before the work starts";
    EXPECT_EQ(rowsShown(), QString());

    // While the rows arrive the windows repaint, except the data windows,
    // whose rows are half read.
    Paints lines(line);
    Paints rows(grid);
    line->setText(QStringLiteral("统计条件：按预检时间"));
    grid->update();
    for (long n = 1; n <= 300; ++n)
        waitbox::rowsRead(n);
    EXPECT_EQ(rowsShown(), QStringLiteral("已读取 256 条记录"));
    EXPECT_GE(lines.count, 1);
    EXPECT_EQ(rows.count, 0);
    EXPECT_TRUE(grid->updatesEnabled());
    // A few times a second, not for every 256 rows.
    for (long n = 301; n <= 1024; ++n)
        waitbox::rowsRead(n);
    EXPECT_EQ(rowsShown(), QStringLiteral("已读取 256 条记录"));

    waitbox::close();
    EXPECT_EQ(waitbox::shown(), nullptr);
    // Without a box, rows read show nowhere.
    waitbox::rowsRead(256);
    EXPECT_EQ(waitbox::shown(), nullptr);
}

} // namespace
} // namespace host
