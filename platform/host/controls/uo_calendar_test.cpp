/*
 * Opens one window holding four period objects under a fixed clock and drives them through their
 * fields, keys and events. The tests read the field texts through the conversion functions of
 * n_tpn_publicfunction, so they check the period that comes out as well as the texts. Each test
 * gets a fresh window from the fixture, which also destroys it, so changes made to fields do not
 * carry over.
 */
#include "platform/host/controls/uo_calendar.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/controls/uo_calendar3.h"
#include "platform/host/controls/uo_calendar5.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A report window's period objects, placed as the report windows place them.
class w_periods : public host::w_base
{
public:
    host::uo_calendar uo_1;
    host::uo_calendar2 uo_2;
    host::uo_calendar3 uo_3;
    host::uo_calendar5 uo_5;

    w_periods()
    {
        declareClass(QStringLiteral("w_periods"));
        resize(1400, 1000);
        uo_1.move(20, 20);
        uo_2.move(20, 250);
        uo_3.move(20, 480);
        uo_5.move(20, 710);
        for (rt::Control *c : std::initializer_list<rt::Control *>{&uo_1, &uo_2, &uo_3, &uo_5})
            addControl(*c);
    }
};
// Registers the class under the name by which the fixture opens and finds the window.
const rt::WindowClass<w_periods> periodsClass(QStringLiteral("w_periods"));

// Builds a UTC moment; QDateTime compares instants, so an answer in another time zone would differ
// even with the same clock reading.
QDateTime at(int y, int m, int d, int h, int min, int s)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
}

class DateRangeObjects : public ::testing::Test
{
protected:
    rt::testing::FakeServices fakes;
    w_periods *window = nullptr;
    const host::n_tpn_publicfunction inv_function{};

    void SetUp() override
    {
        // The clock must be set before the window opens: the date fields start as today, and the
        // tests expect that to be 2024-03-05.
        fakes.clock.set(at(2024, 3, 5, 10, 30, 0));
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_periods")), 1);
        window = static_cast<w_periods *>(rt::findWindow(QStringLiteral("w_periods")));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window->close();
        // No event loop runs between tests, so any deletion that closing has deferred is carried
        // out here, while the fakes still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DateRangeObjects, FieldsAreOnTheWindowInsideTheirObject)
{
    // One field from each object stands for the rest. Its widget must be a child of the object's
    // widget, while parentWindow still has to answer the window itself.
    const std::pair<rt::Control *, rt::Control *> parts[] = {
        {&window->uo_1, &window->uo_1.em_2}, {&window->uo_2, &window->uo_2.em_4},
        {&window->uo_3, &window->uo_3.cbx_1}, {&window->uo_5, &window->uo_5.em_3},
    };
    for (auto [object, field] : parts) {
        EXPECT_EQ(field->parentWindow(), window);
        EXPECT_EQ(field->widget()->parentWidget(), object->widget());
        EXPECT_TRUE(field->widget()->isVisible());
        EXPECT_EQ(field->setFocus(), 1) << "a field of the object takes the focus like the window's own";
    }
}

TEST_F(DateRangeObjects, TabMovesThroughTheFieldsInOrder)
{
    // The path crosses from the last field of uo_1 into uo_2. There it follows the rows and not
    // the numbers in the names: em_3, the begin time, comes before em_2, the end date.
    const std::vector<rt::Control *> order = {&window->uo_1.em_1, &window->uo_1.em_2, &window->uo_2.em_1,
                                              &window->uo_2.em_3, &window->uo_2.em_2};
    ASSERT_EQ(order.front()->setFocus(), 1);
    // Starts at 1 because the first field already has the focus; each round presses Tab in the
    // field before the one expected to receive it.
    for (size_t i = 1; i < order.size(); ++i) {
        rt::testing::pressKey(*order[i - 1], Qt::Key_Tab);
        EXPECT_TRUE(order[i]->widget()->hasFocus()) << "field " << i;
    }
}

// The begin and end each report window takes from an untouched object.
TEST_F(DateRangeObjects, UntouchedObjectsSpanToday)
{
    // With the box unticked, clicked must change no text, so uo_3 still counts as untouched in the
    // checks below.
    window->uo_3.cbx_1.triggerEvent(QStringLiteral("clicked"));
    // The last argument of the conversion chooses the side of the period: for a date alone, 1
    // gives 00:00:00 and 2 gives 23:59:59. The same filling applies to seconds, so the "23:59" of
    // uo_3 read as an end becomes 23:59:59.
    struct Case
    {
        const char *what;
        QDateTime answer;
        QDateTime expected;
    } cases[] = {
        {"uo_calendar begin", inv_function.uf_stringtodatetime(window->uo_1.em_1.text(), 1), at(2024, 3, 5, 0, 0, 0)},
        {"uo_calendar end", inv_function.uf_stringtodatetime(window->uo_1.em_2.text(), 2), at(2024, 3, 5, 23, 59, 59)},
        {"uo_calendar2 begin", inv_function.uf_stringtodatetime(window->uo_2.em_1.text(), window->uo_2.em_3.text(), 1),
         at(2024, 3, 5, 0, 0, 0)},
        {"uo_calendar2 end", inv_function.uf_stringtodatetime(window->uo_2.em_2.text(), window->uo_2.em_4.text(), 2),
         at(2024, 3, 5, 23, 59, 59)},
        {"uo_calendar3 begin", inv_function.uf_stringtodatetime(window->uo_3.em_1.text(), 1), at(2024, 3, 5, 0, 0, 0)},
        {"uo_calendar3 end", inv_function.uf_stringtodatetime(window->uo_3.em_1.text(), window->uo_3.em_2.text(), 2),
         at(2024, 3, 5, 23, 59, 59)},
        {"uo_calendar5 begin", inv_function.uf_stringtodatetime(window->uo_5.em_1.text(), 1), at(2024, 3, 5, 0, 0, 0)},
        {"uo_calendar5 end", inv_function.uf_stringtodatetime(window->uo_5.em_2.text(), 2), at(2024, 3, 5, 23, 59, 59)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.answer, c.expected) << c.what;

    EXPECT_EQ(window->uo_5.em_3.text(), "00:00:00");
    // The daily times are converted on their own, without a date, because they apply to each day
    // of the period.
    EXPECT_EQ(inv_function.uf_stringtotime(window->uo_5.em_3.text(), 1).toString("hhmmss"), "000000");
    EXPECT_EQ(inv_function.uf_stringtotime(window->uo_5.em_4.text(), 2).toString("hhmmss"), "235959");
    EXPECT_EQ(window->uo_3.em_2.text(), "23:59");
    EXPECT_FALSE(window->uo_3.cbx_1.checked());
}

// What the report windows and the drill-down write, read back as written.
TEST_F(DateRangeObjects, WrittenTextsAreReadBackAsWritten)
{
    struct Case
    {
        rt::EditMask *field;
        const char *text;
    } cases[] = {
        {&window->uo_1.em_1, "2023-12-31"},
        {&window->uo_2.em_3, "08:15:00"},
        {&window->uo_2.em_4, "10:30:59"},
        {&window->uo_3.em_1, "2024-02-29"},
        {&window->uo_3.em_2, "10:30"},
        {&window->uo_5.em_4, "12:00:00"},
    };
    for (const Case &c : cases) {
        // Every text here is valid for its field's mask, so reading it back must give the same
        // characters, with nothing reformatted.
        c.field->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.text));
    }
    // "10:30" has no seconds; read as an end it covers the whole minute and gives 10:30:59.
    EXPECT_EQ(inv_function.uf_stringtodatetime(window->uo_3.em_1.text(), window->uo_3.em_2.text(), 2),
              at(2024, 2, 29, 10, 30, 59));
    // No case wrote em_2 of uo_2, so its date is still today's, joined here with the 10:30:59
    // written to em_4.
    EXPECT_EQ(inv_function.uf_stringtodatetime(window->uo_2.em_2.text(), window->uo_2.em_4.text(), 2),
              at(2024, 3, 5, 10, 30, 59));
}

// A field that holds no date or time is named in the refusal that the report
// windows show instead of retrieving; a field the user cleared shows only the
// mask's separators.
TEST_F(DateRangeObjects, AFieldThatHoldsNoDateOrTimeIsNamedInTheRefusal)
{
    // An empty field and an impossible value get different messages, and each message carries the
    // field's own name. The dates test the calendar and not just the digits: 2024-02-29 passes as
    // a leap day while 2023-02-29 is refused.
    struct Case
    {
        host::DateRangeObject *object;
        rt::EditMask *field;
        const char *text;
        const char *refusal;   // "" when the fields give a period
    } cases[] = {
        {&window->uo_1, &window->uo_1.em_1, "2026-02-30", "起始日期“2026-02-30”不是有效的日期！"},
        {&window->uo_1, &window->uo_1.em_2, "", "请输入终止日期！"},
        {&window->uo_2, &window->uo_2.em_1, "2024-02-29", ""},
        {&window->uo_2, &window->uo_2.em_1, "2023-02-29", "起始日期“2023-02-29”不是有效的日期！"},
        {&window->uo_2, &window->uo_2.em_3, "25:00:00", "起始时间“25:00:00”不是有效的时间！"},
        {&window->uo_2, &window->uo_2.em_2, "2024-13-01", "终止日期“2024-13-01”不是有效的日期！"},
        {&window->uo_2, &window->uo_2.em_4, "", "请输入终止时间！"},
        {&window->uo_3, &window->uo_3.em_1, "2024-04-31", "统计日期“2024-04-31”不是有效的日期！"},
        {&window->uo_3, &window->uo_3.em_2, "24:30", "截止时间“24:30”不是有效的时间！"},
        {&window->uo_5, &window->uo_5.em_2, "", "请输入终止日期！"},
        {&window->uo_5, &window->uo_5.em_3, "12:60:00", "每日起始时间“12:60:00”不是有效的时间！"},
    };
    // Checked before any field is changed, so a refusal in the cases below can only come from the
    // text that the case writes.
    for (auto *object : std::initializer_list<host::DateRangeObject *>{&window->uo_1, &window->uo_2, &window->uo_3,
                                                                        &window->uo_5})
        EXPECT_EQ(object->of_checkfields(), QString()) << "an untouched object gives its period";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The old text is put back after each case, so only one field at a time holds a bad value
        // and the refusal must name that one.
        const QString before = c.field->text();
        c.field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(c.object->of_checkfields(), QString::fromUtf8(c.refusal));
        if (c.object == &window->uo_2) {
            // The refusal stands exactly where the conversion gives no period.
            const host::uo_calendar2 &uo = window->uo_2;
            // Both ends have to convert, since one bad field is enough to leave the object without
            // a period.
            const bool period = inv_function.uf_stringtodatetime(uo.em_1.text(), uo.em_3.text(), 1).isValid()
                                && inv_function.uf_stringtodatetime(uo.em_2.text(), uo.em_4.text(), 2).isValid();
            EXPECT_EQ(period, *c.refusal == '\0');
        }
        c.field->setText(before);
    }
}

TEST_F(DateRangeObjects, ArrowKeysStepADateByDays)
{
    // The first of March in a leap year makes the step cross a month: Down gives 2024-02-29, then
    // two Ups pass 2024-03-01 and end on 2024-03-02.
    window->uo_1.em_1.setText(QStringLiteral("2024-03-01"));
    rt::testing::pressKey(window->uo_1.em_1, Qt::Key_Down);
    EXPECT_EQ(window->uo_1.em_1.text(), "2024-02-29");
    rt::testing::pressKey(window->uo_1.em_1, Qt::Key_Up);
    rt::testing::pressKey(window->uo_1.em_1, Qt::Key_Up);
    EXPECT_EQ(window->uo_1.em_1.text(), "2024-03-02");
}

// The up-to-now box: the window writes the moment and triggers clicked; the
// object locks or frees the fields and keeps what was written.
TEST_F(DateRangeObjects, UpToNowLocksTheFieldsAndKeepsTheirTexts)
{
    host::uo_calendar3 &uo = window->uo_3;
    uo.em_1.setText(QStringLiteral("2024-03-05"));
    uo.em_2.setText(QStringLiteral("10:30"));
    // The box is set from code, so the test triggers clicked itself, as a window would; the script
    // is what locks the fields.
    uo.cbx_1.setChecked(true);
    uo.cbx_1.triggerEvent(QStringLiteral("clicked"));
    EXPECT_TRUE(uo.em_1.displayOnly());
    EXPECT_TRUE(uo.em_2.displayOnly());

    // Display-only bars typing but not setText. These texts are written while the fields are
    // locked and must still be there after unlocking.
    uo.em_1.setText(QStringLiteral("2024-03-04"));
    uo.em_2.setText(QStringLiteral("23:59"));
    uo.cbx_1.setChecked(false);
    uo.cbx_1.triggerEvent(QStringLiteral("clicked"));
    EXPECT_FALSE(uo.em_1.displayOnly());
    EXPECT_FALSE(uo.em_2.displayOnly());
    EXPECT_EQ(uo.em_1.text(), "2024-03-04");
    EXPECT_EQ(uo.em_2.text(), "23:59");

    // The box is unticked at this point, so a real click ticks it and must lock the fields without
    // a separate trigger.
    rt::testing::click(uo.cbx_1);
    EXPECT_TRUE(uo.cbx_1.checked());
    EXPECT_TRUE(uo.em_1.displayOnly()) << "a user's click goes the same way";
}

} // namespace
