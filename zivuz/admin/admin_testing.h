#pragma once

// For the tests of the maintenance windows: the sign-in fixture's database
// and connections, the frame for the status line, and answers for the filter
// dialog in find mode.

#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "zivuz/signin/signin_testing.h"

namespace zivuz::testing {

class AdminTest : public SigninTest
{
protected:
    void SetUp() override
    {
        SigninTest::SetUp();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    // Opens the class as a sheet of the frame, as the frame's menu does.
    template <class W>
    W *openSheet(const char *className)
    {
        EXPECT_EQ(frame->openSheet(QString::fromLatin1(className)), 1);
        return static_cast<W *>(frame->sheet(QString::fromLatin1(className)));
    }

    // Makes the grid's filter dialog answer the text (empty: cancelled) and
    // notes the gi_filter it was asked with. Where the filter dialog is
    // there, it is opened and closed with the answer; otherwise the grid's
    // event hands the answer over itself.
    void answerFilter(rt::Control &grid, const QString &answer)
    {
        if (rt::WindowRegistry::instance().contains(QStringLiteral("w_filter"))) {
            rt::testing::whenOpened(QStringLiteral("w_filter"), [this, answer](rt::Window &w) {
                askedWith = host::gi_filter;
                w.closeWithReturn(answer);
            });
            return;
        }
        grid.setScript(QStringLiteral("kfx_filterdlg"), [this, answer](const rt::ValueList &) {
            askedWith = host::gi_filter;
            rt::message().StringParm = answer;
            return rt::Value(1);
        });
    }

    host::w_main *frame = nullptr;
    int askedWith = -1;
};

} // namespace zivuz::testing
