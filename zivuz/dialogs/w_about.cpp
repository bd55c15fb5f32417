#include "zivuz/dialogs/w_about.h"

#include "platform/host/windows/windowbuilding.h"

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
    host::place(p_sign, QStringLiteral("p_sign"), 82, 56, 146, 128);
    host::setSystemPicture(p_sign, QStringLiteral("howto.bmp"));
    host::place(cb_ok, QStringLiteral("cb_ok"), 1253, 884, 366, 108);
    for (host::u_ownbtn *hidden : {&cb_cancel, &cb_help}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }

    host::placeLabel(st_appname, QStringLiteral("st_appname"), 389, 64, 1179, 76, QStringLiteral("AppName..."), 700);
    host::placeLabel(st_version, QStringLiteral("st_version"), 389, 176, 1179, 76);
    host::placeLabel(st_copyright, QStringLiteral("st_copyright"), 389, 256, 1179, 152);
    host::placeLabel(st_declare, QStringLiteral("st_declare"), 389, 412, 1179, 320);

    host::place(gb_1, QStringLiteral("gb_1"), 389, 756, 1179, 8);
    gb_1.setTabOrder(40);

    host::place(st_homepage, QStringLiteral("st_homepage"), 389, 784, 818, 76);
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
