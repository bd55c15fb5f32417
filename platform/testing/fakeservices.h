#pragma once

#include "platform/runtime/services/services.h"

#include <QHash>
#include <QList>
#include <QPair>

// Fakes of every service, for tests: each answers what the test tells it and
// records what it was asked.
namespace rt::testing {

class FakeMessageBox final : public MessageBoxService
{
public:
    int show(const MessageBoxRequest &request) override;
    QList<int> answers;              // taken in order; none left: the default button
    QList<MessageBoxRequest> shown;
};

class FakeFileDialog final : public FileDialogService
{
public:
    FileDialogAnswer openFile(const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(const FileDialogRequest &request) override;
    // Taken in order; none left: cancelled.
    QList<FileDialogAnswer> openAnswers;
    QList<FileDialogAnswer> saveAnswers;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
};

class FakePrinter final : public PrinterService
{
public:
    bool setup(QWidget *parent) override;
    QString printerName() const override { return name; }
    PrinterPaper paper() const override { return paperAnswer; }
    bool print(const QList<QPicture> &pages, const PrintJob &job) override;

    bool setupAnswer = true;
    bool printAnswer = true;
    int setupCount = 0;
    QString name = QStringLiteral("Fake printer");
    PrinterPaper paperAnswer{{1, 5, 8, 9, 11}, 9, 7, QPageLayout::Portrait};
    QList<QPair<PrintJob, QList<QPicture>>> printed;
};

class FakeClipboard final : public ClipboardService
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    QImage image() const override { return m_image; }
    void setImage(const QImage &image) override { m_image = image; }

private:
    QString m_text;
    QImage m_image;
};

class FakeProgramRunner final : public ProgramRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder) override;
    ProcessResult run(const QString &program, const QStringList &arguments,
                      const QString &workingFolder, int timeoutMs) override;

    bool startAnswer = true;
    QList<ProcessResult> runAnswers; // taken in order; none left: not started
    QList<Call> started;
    QList<Call> ran;
};

class FakeUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
    bool answer = true;
    QList<QUrl> opened;
};

class FakeScreenCapture final : public ScreenCapture
{
public:
    QImage captureApplication() override;
    QImage picture; // what a capture answers
    int captures = 0;
};

class FakeClock final : public ClientClock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now);
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now{QDate(2014, 1, 5), QTime(8, 0), Qt::UTC};
};

class FakeKeyState final : public KeyState
{
public:
    bool isKeyDown(KeyCode key) const override { return held.contains(key); }
    QSet<KeyCode> held;
};

class FakeSystemFolders final : public SystemFolders
{
public:
    QString systemFolder() const override { return system; }
    QString tempFolder() const override { return temp; }
    QString system = QStringLiteral("/usr/lib");
    QString temp = QStringLiteral("/tmp");
};

// The registry in memory, with the real store's matching of keys and names.
class MemoryRegistry final : public RegistryStore
{
public:
    bool set(const QString &key, const QString &valueName, const QString &value) override;
    std::optional<QString> get(const QString &key, const QString &valueName) const override;
    bool failWrites = false; // a write the registry refuses
    QHash<QString, QString> values; // by IniRegistry::settingsKey
};

// Installs a fake of every service for its lifetime and puts the previous
// services back afterwards. The fakes are reached through its members.
class FakeServices
{
    struct Saved;
    std::unique_ptr<Saved> m_saved; // first: the fakes below are installed over it

public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    FakeMessageBox &messageBox;
    FakeFileDialog &fileDialog;
    FakePrinter &printer;
    FakeClipboard &clipboard;
    FakeProgramRunner &programRunner;
    FakeUrlOpener &urlOpener;
    FakeScreenCapture &screenCapture;
    FakeClock &clock;
    FakeKeyState &keyState;
    FakeSystemFolders &systemFolders;
    MemoryRegistry &registry;
};

} // namespace rt::testing
