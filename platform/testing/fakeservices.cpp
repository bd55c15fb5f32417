/*
 * Stands in for the runtime's services in tests, with prepared answers. FakeServices swaps a fake
 * into the slots of services() through install, keeps the replaced services in Saved and puts them
 * back in its destructor. The dialog and program fakes record a request before they choose the
 * answer, and queued answers are used up from the front.
 */
#include "platform/testing/fakeservices.h"

namespace rt::testing {

int FakeMessageBox::show(const MessageBoxRequest &request)
{
    shown << request;
    // With answers {2, 1} and a default button of 3, three calls give 2, 1 and 3.
    return answers.isEmpty() ? request.defaultButton : answers.takeFirst();
}

FileDialogAnswer FakeFileDialog::openFile(const FileDialogRequest &request)
{
    openRequests << request;
    return openAnswers.isEmpty() ? FileDialogAnswer{} : openAnswers.takeFirst();
}

FileDialogAnswer FakeFileDialog::saveFile(const FileDialogRequest &request)
{
    saveRequests << request;
    return saveAnswers.isEmpty() ? FileDialogAnswer{} : saveAnswers.takeFirst();
}

bool FakePrinter::setup(QWidget *)
{
    ++setupCount;
    return setupAnswer;
}

bool FakePrinter::print(const QList<QPicture> &pages, const PrintJob &job)
{
    // The job is recorded even when printAnswer is false, so a test can look at a failed print.
    printed.append({job, pages});
    return printAnswer;
}

bool FakeProgramRunner::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder)
{
    started.append({program, arguments, workingFolder});
    return startAnswer;
}

ProcessResult FakeProgramRunner::run(const QString &program, const QStringList &arguments,
                                     const QString &workingFolder, int)
{
    ran.append({program, arguments, workingFolder});
    return runAnswers.isEmpty() ? ProcessResult{} : runAnswers.takeFirst();
}

bool FakeUrlOpener::open(const QUrl &url)
{
    opened << url;
    return answer;
}

QImage FakeScreenCapture::captureApplication()
{
    ++captures;
    return picture;
}

void FakeClock::set(const QDateTime &now)
{
    // Keeps the date and clock reading but labels them UTC, without converting: 10:00 in a zone
    // two hours ahead becomes 10:00 UTC, not 08:00.
    m_now = QDateTime(now.date(), now.time(), Qt::UTC);
}

bool MemoryRegistry::set(const QString &key, const QString &valueName, const QString &value)
{
    // A refused write leaves values as it was. An empty valueName is not refused.
    if (failWrites || key.trimmed().isEmpty())
        return false;
    values.insert(IniRegistry::settingsKey(key, valueName), value);
    return true;
}

std::optional<QString> MemoryRegistry::get(const QString &key, const QString &valueName) const
{
    const auto it = values.constFind(IniRegistry::settingsKey(key, valueName));
    // No entry gives nullopt, which keeps a missing value apart from one stored as an empty
    // string.
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

struct FakeServices::Saved
{
    std::unique_ptr<MessageBoxService> messageBox;
    std::unique_ptr<FileDialogService> fileDialog;
    std::unique_ptr<PrinterService> printer;
    std::unique_ptr<ClipboardService> clipboard;
    std::unique_ptr<ProgramRunner> programRunner;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<ScreenCapture> screenCapture;
    std::unique_ptr<ClientClock> clock;
    std::unique_ptr<KeyState> keyState;
    std::unique_ptr<SystemFolders> systemFolders;
    std::unique_ptr<RegistryStore> registry;
};

namespace {

// Installs a new fake, keeps what it replaced, answers the fake.
template<typename Fake, typename Interface>
Fake &install(std::unique_ptr<Interface> &saved)
{
    auto fake = std::make_unique<Fake>();
    // Taken before the move: services() owns the fake from then on, and the reference holds until
    // restore swaps it out.
    Fake &ref = *fake;
    saved = services().replace(std::unique_ptr<Interface>(std::move(fake)));
    return ref;
}

template<typename Interface>
void restore(std::unique_ptr<Interface> &saved)
{
    services().replace(std::move(saved)); // the fake comes back and is destroyed
}

} // namespace

// Members initialise in declaration order, so m_saved exists before the first install writes into
// it.
FakeServices::FakeServices()
    : m_saved(std::make_unique<Saved>())
    , messageBox(install<FakeMessageBox>(m_saved->messageBox))
    , fileDialog(install<FakeFileDialog>(m_saved->fileDialog))
    , printer(install<FakePrinter>(m_saved->printer))
    , clipboard(install<FakeClipboard>(m_saved->clipboard))
    , programRunner(install<FakeProgramRunner>(m_saved->programRunner))
    , urlOpener(install<FakeUrlOpener>(m_saved->urlOpener))
    , screenCapture(install<FakeScreenCapture>(m_saved->screenCapture))
    , clock(install<FakeClock>(m_saved->clock))
    , keyState(install<FakeKeyState>(m_saved->keyState))
    , systemFolders(install<FakeSystemFolders>(m_saved->systemFolders))
    , registry(install<MemoryRegistry>(m_saved->registry))
{
}

// The fakes die here, so references to them must not be used afterwards. Nested FakeServices must
// end in reverse order, since the inner one has saved the outer one's fakes and puts those back.
FakeServices::~FakeServices()
{
    restore(m_saved->messageBox);
    restore(m_saved->fileDialog);
    restore(m_saved->printer);
    restore(m_saved->clipboard);
    restore(m_saved->programRunner);
    restore(m_saved->urlOpener);
    restore(m_saved->screenCapture);
    restore(m_saved->clock);
    restore(m_saved->keyState);
    restore(m_saved->systemFolders);
    restore(m_saved->registry);
}

} // namespace rt::testing
