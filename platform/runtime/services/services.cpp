/*
 * Owns the process-wide service objects and builds the runtime's plain calls on them. An accessor
 * fills its slot with the desktop implementation on first use, and replace swaps another object in
 * and hands the old one out. The free functions fetch their service through services() on each
 * call, so a swap takes effect from the next call on. The slots are filled and swapped without a
 * lock, so callers on several threads must synchronise themselves.
 */
#include "platform/runtime/services/services.h"

#include "platform/runtime/files.h"

#include <QProcess>

namespace rt {

namespace {

// The real service, made on first use.
template<typename Interface, typename Real, typename... Args>
Interface &ensure(std::unique_ptr<Interface> &slot, Args &&...args)
{
    // A slot filled earlier, by a first call or by replace, is left alone and the arguments go
    // unused. After a null pointer has been swapped in, the next call makes a new real service.
    if (!slot)
        slot = std::make_unique<Real>(std::forward<Args>(args)...);
    // The reference is good only while the object lives: once it is replaced and its new owner
    // drops it, the reference dangles, so fetch it again instead of keeping it.
    return *slot;
}

// Ownership moves both ways: after the swap the parameter s holds the previous service, and
// returning it moves that out to the caller.
template<typename Interface>
std::unique_ptr<Interface> swapIn(std::unique_ptr<Interface> &slot, std::unique_ptr<Interface> s)
{
    std::swap(slot, s);
    return s;
}

// Only result 1 writes to the caller's variables; an error leaves them alone just as cancelling
// does.
int answerInto(const FileDialogAnswer &answer, QString &path, QString &fileName)
{
    if (answer.result == 1) {
        path = answer.path;
        fileName = answer.fileName;
    }
    return answer.result;
}

// The fields are filled by position and are all QString, so this order must follow
// FileDialogRequest; a mix-up would still compile.
FileDialogRequest requestOf(const QString &title, const QString &path, const QString &fileName,
                            const QString &extension, const QString &filter, const QString &initialFolder)
{
    return {title, path, fileName, extension, filter, initialFolder};
}

} // namespace


MessageBoxService &Services::messageBox() { return ensure<MessageBoxService, QtMessageBox>(m_messageBox); }
FileDialogService &Services::fileDialog() { return ensure<FileDialogService, QtFileDialog>(m_fileDialog); }
// The set-up choices live inside this object, so a replacement starts without them and putting the
// old one back restores them.
PrinterService &Services::printer() { return ensure<PrinterService, QtPrinter>(m_printer); }
ClipboardService &Services::clipboard() { return ensure<ClipboardService, QtClipboard>(m_clipboard); }
ProgramRunner &Services::programRunner() { return ensure<ProgramRunner, QtProgramRunner>(m_programRunner); }
UrlOpener &Services::urlOpener() { return ensure<UrlOpener, DesktopUrlOpener>(m_urlOpener); }
ScreenCapture &Services::screenCapture() { return ensure<ScreenCapture, WidgetScreenCapture>(m_screenCapture); }
ClientClock &Services::clock() { return ensure<ClientClock, SystemClock>(m_clock); }
// Key events are followed only from the first call on, as that is when the filter is installed. A
// non-modifier key already held at that time reads as up until it is pressed again.
KeyState &Services::keyState() { return ensure<KeyState, ApplicationKeyState>(m_keyState); }
SystemFolders &Services::systemFolders() { return ensure<SystemFolders, HostSystemFolders>(m_systemFolders); }
RegistryStore &Services::registry()
{
    // The default path is worked out on each call, but only the call that creates the store uses
    // it.
    return ensure<RegistryStore, IniRegistry>(m_registry, IniRegistry::defaultPath());
}

// The pointer's interface type selects the overload. A bare nullptr fits them all and is
// ambiguous, so emptying a slot takes a typed null pointer.
std::unique_ptr<MessageBoxService> Services::replace(std::unique_ptr<MessageBoxService> s) { return swapIn(m_messageBox, std::move(s)); }
std::unique_ptr<FileDialogService> Services::replace(std::unique_ptr<FileDialogService> s) { return swapIn(m_fileDialog, std::move(s)); }
std::unique_ptr<PrinterService> Services::replace(std::unique_ptr<PrinterService> s) { return swapIn(m_printer, std::move(s)); }
std::unique_ptr<ClipboardService> Services::replace(std::unique_ptr<ClipboardService> s) { return swapIn(m_clipboard, std::move(s)); }
std::unique_ptr<ProgramRunner> Services::replace(std::unique_ptr<ProgramRunner> s) { return swapIn(m_programRunner, std::move(s)); }
std::unique_ptr<UrlOpener> Services::replace(std::unique_ptr<UrlOpener> s) { return swapIn(m_urlOpener, std::move(s)); }
std::unique_ptr<ScreenCapture> Services::replace(std::unique_ptr<ScreenCapture> s) { return swapIn(m_screenCapture, std::move(s)); }
std::unique_ptr<ClientClock> Services::replace(std::unique_ptr<ClientClock> s) { return swapIn(m_clock, std::move(s)); }
std::unique_ptr<KeyState> Services::replace(std::unique_ptr<KeyState> s) { return swapIn(m_keyState, std::move(s)); }
std::unique_ptr<SystemFolders> Services::replace(std::unique_ptr<SystemFolders> s) { return swapIn(m_systemFolders, std::move(s)); }
std::unique_ptr<RegistryStore> Services::replace(std::unique_ptr<RegistryStore> s) { return swapIn(m_registry, std::move(s)); }

Services &services()
{
    // Made on the first call and destroyed with the other statics at process exit, along with the
    // services still in its slots.
    static Services instance;
    return instance;
}

int messageBox(const QString &title, const QString &text, MessageIcon icon, MessageButtons buttons,
               int defaultButton)
{
    return services().messageBox().show({title, text, icon, buttons, defaultButton});
}


QDateTime now()
{
    return services().clock().now();
}

QDate today()
{
    // today() derives from the clock's now(), so a replacement clock has to supply only now().
    return services().clock().today();
}


bool keyDown(KeyCode key)
{
    return services().keyState().isKeyDown(key);
}


int getFileOpenName(const QString &title, QString &path, QString &fileName, const QString &extension,
                    const QString &filter, const QString &initialFolder)
{
    // path and fileName serve as both proposal and result: the request holds its own copies before
    // answerInto may overwrite them.
    const auto request = requestOf(title, path, fileName, extension, filter, initialFolder);
    return answerInto(services().fileDialog().openFile(request), path, fileName);
}

int getFileSaveName(const QString &title, QString &path, QString &fileName, const QString &extension,
                    const QString &filter, const QString &initialFolder)
{
    const auto request = requestOf(title, path, fileName, extension, filter, initialFolder);
    return answerInto(services().fileDialog().saveFile(request), path, fileName);
}


int runProgram(const QString &command, RunWindowState state)
{
    Q_UNUSED(state); // a started X11/Wayland program places its own windows
    // The command "my tool" -x "a b", quotes included, gives the parts my tool, -x and a b; the
    // first becomes the program, the rest its arguments.
    QStringList parts = QProcess::splitCommand(command);
    // An empty or blank command has no parts, and takeFirst below needs at least one.
    if (parts.isEmpty())
        return -1;
    const QString program = nativePath(parts.takeFirst());
    // With no working folder given, the child starts in this process's current one. The result
    // tells only whether it started, not how it ends.
    return services().programRunner().startDetached(program, parts, QString()) ? 1 : -1;
}

} // namespace rt
