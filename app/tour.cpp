#include "app/tour.h"

#include "app/framemenu.h"
#include "app/screenshotrecorder.h"
#include "app/windowcatalog.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/userinput.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowannouncer.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/w_login.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QWidget>

namespace app {

// Answers every message box with its default button and records it.
class Tour::Answers final : public rt::MessageBoxService
{
public:
    explicit Answers(Tour &tour) : m_tour(tour) {}
    int show(const rt::MessageBoxRequest &request) override
    {
        m_tour.failure(QStringLiteral("message \"%1\": %2").arg(request.title, request.text.trimmed()));
        return request.defaultButton;
    }

private:
    Tour &m_tour;
};

namespace {

// Lets the window run what it posted for itself (kfx_postopen and what that
// posts in turn) before the tour goes on.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

host::u_ownbtn *retrieveButton(rt::Window &window)
{
    for (rt::Control *control : window.controls()) {
        auto *button = qobject_cast<host::u_ownbtn *>(control);
        if (button && button->name() == QLatin1String("cb_js"))
            return button;
    }
    return nullptr;
}

QString pictureName(int index, const CatalogEntry &entry)
{
    const QString name = entry.parm == CatalogEntry::Parm::Text ? entry.className + u'-' + entry.text
                                                                : entry.className;
    return QStringLiteral("%1-%2.png").arg(index, 2, 10, QLatin1Char('0')).arg(name);
}

} // namespace

Tour::Tour() = default;

Tour::~Tour()
{
    end();
}

bool Tour::begin(const QString &folder, const QString &user, const QString &password, QString &message)
{
    if (user.isEmpty() || password.isEmpty()) {
        message = QStringLiteral("the tour needs demo_user and demo_password in the host configuration");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        message = QStringLiteral("cannot make the tour folder %1").arg(folder);
        return false;
    }
    m_folder = QDir(folder).absolutePath();
    m_user = user;
    m_password = password;
    auto answers = std::make_unique<Answers>(*this);
    m_answers = answers.get();
    m_saved = rt::services().replace(std::move(answers));
    qApp->installEventFilter(this);
    m_current = QStringLiteral("start-up");
    answerSignIn();
    return true;
}

void Tour::end()
{
    if (!m_answers)
        return;
    qApp->removeEventFilter(this);
    disconnect(m_signIn);
    rt::services().replace(m_saved ? std::move(m_saved) : std::make_unique<rt::QtMessageBox>());
    m_answers = nullptr;
}

QStringList Tour::failures() const
{
    return m_failures;
}

void Tour::failure(const QString &what)
{
    m_failures << m_current + QStringLiteral(": ") + what;
}

// Answers the first sign-in window that is shown, once it has opened.
void Tour::answerSignIn()
{
    m_signIn = connect(&rt::WindowAnnouncer::instance(), &rt::WindowAnnouncer::shown, this,
                       [this](rt::Window *window) {
                           if (window->className().compare(QLatin1String("w_login"), Qt::CaseInsensitive) != 0)
                               return;
                           disconnect(m_signIn);
                           rt::userinput::afterOpening(*window, [this](rt::Window &shown) { signIn(shown); });
                       });
}

// Types the demo user's code and password into the sign-in window as a user
// does, each ended with Enter; a refusal leaves it through exit.
void Tour::signIn(rt::Window &window)
{
    auto *login = dynamic_cast<zivuz::w_login *>(&window);
    if (!login) {
        failure(QStringLiteral("the sign-in window is not w_login"));
        window.close();
        return;
    }
    rt::userinput::typeText(login->sle_yh, m_user);
    rt::userinput::pressKey(login->sle_yh, Qt::Key_Return);
    if (login->isOpen()) {
        rt::userinput::typeText(login->sle_mm, m_password);
        rt::userinput::pressKey(login->sle_mm, Qt::Key_Return);
    }
    if (login->isOpen()) {
        failure(QStringLiteral("the demo user %1 could not sign in").arg(m_user));
        rt::userinput::click(login->cb_exit);
    }
}

int Tour::visit(FrameMenu &menu)
{
    // The frame first, with its menu, as the user finds it after signing in.
    if (host::w_main *frame = host::w_main::current()) {
        // Maximized is the window manager's to carry out, and a display made
        // for the tour has none: the frame takes the screen itself.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame->widget()->setGeometry(screen->availableGeometry());
        settle();
        const QString path = QDir(m_folder).filePath(QStringLiteral("00-w_main.png"));
        if (!ScreenshotRecorder::savePicture(*frame->widget(), path))
            failure(QStringLiteral("cannot write %1").arg(path));
    }
    int index = 0;
    for (const CatalogEntry &entry : windowCatalog()) {
        if (!isReportGroup(entry.group) || !rt::WindowRegistry::instance().contains(entry.className))
            continue;
        ++index;
        m_current = entry.parm == CatalogEntry::Parm::Text ? entry.className + u' ' + entry.text
                                                           : entry.className;
        if (visitOne(menu, entry, index))
            m_visited << m_current;
    }
    m_current = QStringLiteral("tour");
    return index;
}

bool Tour::visitOne(FrameMenu &menu, const CatalogEntry &entry, int index)
{
    // The tour sees what its user's rights offer: the administrator, every window.
    if (!menu.offers(entry)) {
        failure(QStringLiteral("the rights of %1 do not grant it").arg(m_user));
        return false;
    }
    host::w_main *frame = host::w_main::current();
    if (!frame || menu.open(entry) != 1) {
        failure(QStringLiteral("did not open"));
        return false;
    }
    settle();
    QPointer<rt::Window> sheet = frame->sheet(entry.className);
    if (!sheet) {
        failure(QStringLiteral("closed itself on opening"));
        return false;
    }
    if (host::u_ownbtn *retrieve = retrieveButton(*sheet)) {
        rt::userinput::click(*retrieve);
        settle();
    }
    if (!sheet) {
        failure(QStringLiteral("closed itself on retrieving"));
        return false;
    }
    // The sheet with its frame, as it stands in the frame's sheet area.
    QWidget *own = sheet->widget();
    QWidget *picture = own->parentWidget() ? own->parentWidget() : own;
    const QString path = QDir(m_folder).filePath(pictureName(index, entry));
    const bool saved = ScreenshotRecorder::savePicture(*picture, path);
    if (!saved)
        failure(QStringLiteral("cannot write %1").arg(path));
    sheet->close();
    settle();
    return saved;
}

// A dialog that a report window opens by itself (a database error, the
// administrator lock) would wait for a user: it is recorded and closed.
bool Tour::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    rt::Window *window = ScreenshotRecorder::windowOf(static_cast<QWidget *>(watched));
    if (!window || window->windowType() != rt::WindowType::Response
        || window->className().compare(QLatin1String("w_login"), Qt::CaseInsensitive) == 0)
        return false;
    failure(QStringLiteral("opened %1 \"%2\"").arg(window->className(), window->title()));
    QPointer<rt::Window> guard(window);
    QMetaObject::invokeMethod(this, [guard] {
        if (guard && guard->isOpen())
            guard->close();
    }, Qt::QueuedConnection);
    return false;
}

} // namespace app
