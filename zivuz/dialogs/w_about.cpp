#include "zivuz/dialogs/w_about.h"

#include "zivuz/dialogs/dialoglabel.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/inet.h"
#include "platform/runtime/windowregistry.h"

#include <QWidget>

namespace zivuz {

namespace {

const rt::WindowClass<w_about> registered(QStringLiteral("w_about"));

} // namespace

w_about::w_about()
{
    declareClass(QStringLiteral("w_about"));
    move(567, 400);
    resize(1655, 1136);
    setTitle(QStringLiteral("关于"));
    createControls();
    event(QStringLiteral("open"), &w_about::open);
}

void w_about::createControls()
{
    p_sign.setGeometry(82, 56, 146, 128);
    host::setSystemPicture(p_sign, QStringLiteral("howto.bmp"));
    cb_ok.setGeometry(1253, 884, 366, 108);
    for (host::u_ownbtn *hidden : {&cb_cancel, &cb_help}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }

    placeLabel(st_appname, 389, 64, 1179, 76, QStringLiteral("AppName..."), 700);
    placeLabel(st_version, 389, 176, 1179, 76);
    placeLabel(st_copyright, 389, 256, 1179, 152);
    placeLabel(st_declare, 389, 412, 1179, 320);

    gb_1.setGeometry(389, 756, 1179, 8);
    gb_1.setTabOrder(40);

    st_homepage.setGeometry(389, 784, 818, 76);
    st_homepage.setFont(QStringLiteral("Arial"), 9, 400);
    QFont underlined = st_homepage.widget()->font();
    underlined.setUnderline(true);
    st_homepage.widget()->setFont(underlined);
    st_homepage.extendScript(QStringLiteral("clicked"),
                             [this](const rt::ValueList &) { return rt::Value(st_homepage_clicked()); });

    for (rt::Control *control : std::initializer_list<rt::Control *>{&st_appname, &st_version, &st_copyright,
                                                                      &gb_1, &st_declare, &st_homepage})
        addControl(*control);
}

void w_about::open()
{
    if (const QObject *application = host::gnv_app.iapp_object.data()) {
        st_appname.setText(application->objectName());
        setTitle(title() + QLatin1Char(' ') + application->objectName());
    }
    st_version.setText(host::gnv_app.of_getversion());
    st_copyright.setText(host::gnv_app.of_getcopyright());
    st_homepage.setText(host::gnv_app.of_gethomepage());
}

qint32 w_about::st_homepage_clicked()
{
    const rt::Inet inet;
    inet.hyperlinkToUrl(st_homepage.text());
    return 0;
}

} // namespace zivuz
