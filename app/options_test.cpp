/*
 * Runs a table of command lines through Options::parse() and compares each field on success, or
 * requires a message on failure.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ReadsTheCommandLine)
{
    struct Case
    {
        QStringList args;
        bool ok;
        QString openClass;
        std::optional<QString> parm;
        QString screenshots;
        QString tour;
    };
    // Arguments are listed without the program name. An empty parm initializer means no --parm,
    // while QString() means one given with an empty value.
    const Case cases[] = {
        {{}, true, {}, {}, {}, {}},
        {{"--open", "w_report", "--parm", "d_jzlqrctj0_zlsj_month"}, true, "w_report",
         QStringLiteral("d_jzlqrctj0_zlsj_month"), {}, {}},
        {{"--open", "w_jzyjbrdjcx", "--parm", ""}, true, "w_jzyjbrdjcx", QString(), {}, {}},
        {{"--screenshot", "/tmp/shots", "--open", "w_about"}, true, "w_about", {}, "/tmp/shots", {}},
        {{"--tour", "/tmp/tour", "--screenshot", "/tmp/s"}, true, {}, {}, "/tmp/s", "/tmp/tour"},
        {{"--open"}, false, {}, {}, {}, {}},
        {{"--open", "--tour", "x"}, false, {}, {}, {}, {}},
        {{"--parm", "x"}, false, {}, {}, {}, {}},
        {{"--tour", "x", "--open", "w_about"}, false, {}, {}, {}, {}},
        {{"--verbose"}, false, {}, {}, {}, {}},
        {{"w_about"}, false, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        Options options;
        QString message;
        // The name is put in front because parse() skips the first argument; without it the first
        // option would go unread.
        ASSERT_EQ(Options::parse(QStringList{QStringLiteral("edis")} + c.args, options, message), c.ok);
        // After a refusal the fields may be partly filled, so only the message is looked at.
        if (!c.ok) {
            EXPECT_FALSE(message.isEmpty());
            continue;
        }
        EXPECT_EQ(options.openClass, c.openClass);
        // Compares optionals: a missing parm differs from an empty one, but a null QString equals
        // an empty one.
        EXPECT_EQ(options.parm, c.parm);
        EXPECT_EQ(options.screenshotFolder, c.screenshots);
        EXPECT_EQ(options.tourFolder, c.tour);
    }
}

} // namespace
} // namespace app
