#include "zivuz/dates/w_calendar2.h"

#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace zivuz {
namespace {

// Opens the dialog with the caption, lets the script close it and answers
// what the opener reads, with the caption the group box showed.
QString answer(const QString &caption, const std::function<void(w_calendar2 &)> &close, QString &shown)
{
    rt::testing::whenOpened(QStringLiteral("w_calendar2"), [&](rt::Window &window) {
        auto &w = static_cast<w_calendar2 &>(window);
        shown = w.gb_1.text();
        // An end before the begin is not looked at.
        w.uo_1.em_1.setText(QStringLiteral("2024-03-02"));
        w.uo_1.em_2.setText(QStringLiteral("2024-03-01"));
        close(w);
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(rt::openWindow(QStringLiteral("w_calendar2"), caption), 1);
    QCoreApplication::processEvents();
    return rt::message().StringParm;
}

TEST(DateRangeDialog, EveryWayOutAnswersTheEmptyText)
{
    struct Case { const char *caption; std::function<void(w_calendar2 &)> close; };
    const Case cases[] = {
        {"统计时间段", [](w_calendar2 &w) { rt::testing::click(w.cb_ok); }},
        {"预检时间", [](w_calendar2 &w) { rt::testing::click(w.cb_cancel); }},
        {"", [](w_calendar2 &w) { rt::testing::pressKey(w, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        QString shown = QStringLiteral("not shown");
        EXPECT_EQ(answer(QString::fromUtf8(c.caption), c.close, shown), QString()) << c.caption;
        EXPECT_EQ(shown, QString::fromUtf8(c.caption));
    }
}

} // namespace
} // namespace zivuz
