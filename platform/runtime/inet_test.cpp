/*
 * Runs texts through hyperlinkToUrl() with a fake URL opener and checks both the answer and what
 * reached the opener.
 */
#include "platform/runtime/inet.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Inet, HandsOnlyWebAddressesToTheBrowser)
{
    // A null opened means that nothing may reach the opener; otherwise it is the exact address
    // expected there, trimmed and with http added where the text had no scheme.
    struct Case { const char *text; int answer; const char *opened; };
    const Case cases[] = {
        {"https://www.hospital.example/ed", 1, "https://www.hospital.example/ed"},
        {"  http://10.0.0.5:8080/ ", 1, "http://10.0.0.5:8080/"},
        {"www.hospital.example", 1, "http://www.hospital.example"},
        {"", -1, nullptr},
        {"/usr/bin/xterm", -1, nullptr},
        {"file:///etc/passwd", -1, nullptr},
        {"javascript:alert(1)", -1, nullptr},
        {"mailto:ed@hospital.example", -1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh fakes for each case, so the count of opened addresses starts at zero.
        testing::FakeServices fakes;
        EXPECT_EQ(Inet().hyperlinkToUrl(QString::fromUtf8(c.text)), c.answer);
        ASSERT_EQ(fakes.urlOpener.opened.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(fakes.urlOpener.opened[0].toString(), QString::fromUtf8(c.opened));
        }
    }
    testing::FakeServices fakes;
    // The address itself passes the scheme check, so this -1 can only come from the opener's
    // refusal.
    fakes.urlOpener.answer = false;
    EXPECT_EQ(Inet().hyperlinkToUrl(QStringLiteral("http://www.hospital.example")), -1) << "the desktop refused it";
}

} // namespace
} // namespace rt
