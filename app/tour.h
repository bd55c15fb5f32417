#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace rt {
class MessageBoxService;
class Window;
}

namespace app {

class FrameMenu;
struct CatalogEntry;

// A tour of the report and query windows on the demo database, for checks and
// pictures without a user: it signs in with the demo user of the host
// settings, opens every registered window of the report and query groups as a
// sheet, retrieves its default period (its cb_js) where it has one, saves a
// PNG of it into the folder and closes it. Every message box and every dialog
// that a window opens on its own counts as a failure: it is answered with its
// default button or closed, and its text is the reason.
class Tour : public QObject
{
    Q_OBJECT
public:
    Tour();
    ~Tour() override;

    // False, with the reason, without demo credentials or when the folder
    // cannot be made. From here on message boxes are answered and recorded.
    bool begin(const QString &folder, const QString &user, const QString &password, QString &message);
    // Visits every window; answers the number of windows visited.
    int visit(FrameMenu &menu);
    // Stops answering message boxes.
    void end();

    QStringList failures() const;
    QStringList visited() const { return m_visited; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answerSignIn();
    void signIn(rt::Window &window);
    bool visitOne(FrameMenu &menu, const CatalogEntry &entry, int index);
    void failure(const QString &what);

    class Answers;
    std::unique_ptr<rt::MessageBoxService> m_saved; // the service the tour stands in for
    Answers *m_answers = nullptr;                   // owned by the services while the tour runs
    QString m_folder;
    QString m_user;
    QString m_password;
    QString m_current;                              // the step under way, for the reasons
    QStringList m_failures;
    QStringList m_visited;
    QMetaObject::Connection m_signIn;               // waits for the sign-in window
};

} // namespace app
