#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// Until the host application (frame, sign-in, report windows) is built, edis
// opens one window that says so instead of pretending to be the program.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("edis"));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("急诊信息系统 (edis)"));
    auto *text = new QLabel(QStringLiteral(
        "急诊信息系统客户端\n\n"
        "The host application is not built yet: there is no sign-in window,\n"
        "frame menu or report window to open. This window only shows that the\n"
        "program, its libraries and the Qt platform start on this machine."));
    text->setMargin(24);
    frame.setCentralWidget(text);
    frame.resize(560, 220);
    frame.show();
    return app.exec();
}
