/*
 * Checks that nested scopes bring back the cursor beneath them and that yield() delivers a posted
 * event.
 */
#include "platform/runtime/object.h"
#include "platform/runtime/pointer.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(PointerScope, RestoresThePreviousPointerInNestedWork)
{
    // A cursor left over from elsewhere would make the final null check fail.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        rt::PointerScope busy;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            rt::PointerScope cross(rt::Pointer::Cross);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Yield, RunsWhatWaitsDuringLongWork)
{
    rt::PowerObject object;
    bool ran = false;
    object.setScript("ue_waiting", [&ran](const rt::ValueList &) {
        ran = true;
        return rt::Value();
    });
    object.postEvent("ue_waiting");
    // Posting has only queued the script; it runs inside yield().
    EXPECT_FALSE(ran);
    rt::yield();
    EXPECT_TRUE(ran);
}

} // namespace
