#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_about.h"

#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/message.h"

#include <QMouseEvent>
#include <QWidget>

namespace zivuz {
namespace {

class AboutWindow : public testing::DialogFixture
{
protected:
    void TearDown() override
    {
        host::gnv_app.iapp_object = nullptr;
        testing::DialogFixture::TearDown();
    }
};

TEST_F(AboutWindow, ShowsTheApplicationManagersTexts)
{
    QObject application;
    application.setObjectName(QStringLiteral("急诊信息系统"));
    struct Case { QObject *application; const char *title; const char *name; };
    const Case cases[] = {
        {nullptr, "关于", "AppName..."},
        {&application, "关于 急诊信息系统", "急诊信息系统"},
        {&application, "关于 急诊信息系统", "急诊信息系统"}, // a new window, not the last one's title
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        host::gnv_app.iapp_object = c.application;
        openWith<w_about>(QStringLiteral("w_about"), {}, [&](w_about &w) {
            EXPECT_EQ(w.title(), QString::fromUtf8(c.title));
            EXPECT_EQ(w.st_appname.text(), QString::fromUtf8(c.name));
            EXPECT_EQ(w.st_version.text(), host::gnv_app.of_getversion());
            EXPECT_EQ(w.st_copyright.text(), host::gnv_app.of_getcopyright());
            EXPECT_EQ(w.st_homepage.text(), host::gnv_app.of_gethomepage());
            EXPECT_EQ(w.st_declare.text(), QString());
            EXPECT_EQ(QList<int>({w.x(), w.y()}), QList<int>({567, 400})) << "not centred";
            EXPECT_FALSE(w.cb_cancel.visible() || w.cb_help.visible());
            rt::testing::click(w.cb_ok);
            EXPECT_FALSE(w.isOpen());
        });
        EXPECT_EQ(rt::message().StringParm, QString());
    }
}

TEST_F(AboutWindow, HomePageClickOpensExactlyTheLinksText)
{
    openWith<w_about>(QStringLiteral("w_about"), {}, [](w_about &w) {
        w.st_homepage.setText(QStringLiteral("https://www.hospital.example/edis"));
        QWidget *link = w.st_homepage.widget();
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, link->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, link->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(link, &press);
        QCoreApplication::sendEvent(link, &release);
        w.widget()->close();
    });
    ASSERT_EQ(fakes.urlOpener.opened.size(), 1);
    EXPECT_EQ(fakes.urlOpener.opened[0].toString(), QStringLiteral("https://www.hospital.example/edis"));
}

} // namespace
} // namespace zivuz
