// edis: the emergency-department information system's desktop client.
//
//   edis [--open CLASS [--parm TEXT]] [--screenshot DIR] [--tour DIR]

#include "app/databaseconnections.h"
#include "app/options.h"
#include "app/program.h"
#include "platform/host/controls/hosticons.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/fontfaces.h"
#include "platform/runtime/window.h"
#include "zivuz/upgrade/versionblock.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("edis"));
    // The menus, toolbar and message boxes in the system's own default face,
    // 宋体 9 points, as its windows' texts are.
    QApplication::setFont(rt::systemFont(QString(), 9));
    // The start-up's dialogs come and go before the frame: the program ends
    // with the frame, not with the last window that happened to close.
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream err(stderr);

    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << app::Options::usage();
        return 0;
    }
    app::Options options;
    QString message;
    if (!app::Options::parse(arguments, options, message)) {
        err << "edis: " << message << '\n' << app::Options::usage();
        return 2;
    }
    if (!host::gnv_app.of_init(message)) {
        err << "edis: " << message << '\n';
        return 1;
    }
    // The running version is the one this program carries in its version
    // note, as the upgrade compares and checks every fetched program.
    zivuz::st_fileversion version;
    zivuz::VersionBlock::Failure failure;
    if (zivuz::readFileVersion(QCoreApplication::applicationFilePath(), version, failure)) {
        host::gnv_app.is_version = version.productversion;
        host::gs_appversion = version.productversion;
    }
    // The application object, named as the system calls itself (the about box
    // shows its name).
    application.setObjectName(host::gnv_app.is_appname);
    host::gnv_app.iapp_object = &application;
    // Every window shows the system's icon, and one without a title of its
    // own goes by the system's name.
    QApplication::setWindowIcon(host::applicationIcon());
    rt::Window::setApplicationTitle(host::gnv_app.is_appname);

    app::Program program(options);
    QObject::connect(&program, &app::Program::finished, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    // The start-up runs inside the event loop, so that a window that ends the
    // program (the upgrade window) can end it at any step.
    QTimer::singleShot(0, &program, [&program] { program.start(); });
    const int code = QApplication::exec();
    app::DatabaseConnections::disconnectAll();
    return code;
}
