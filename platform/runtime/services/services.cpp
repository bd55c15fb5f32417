#include "platform/runtime/services/services.h"

namespace rt {

namespace {

// The real service, made on first use.
template<typename Interface, typename Real, typename... Args>
Interface &ensure(std::unique_ptr<Interface> &slot, Args &&...args)
{
    if (!slot)
        slot = std::make_unique<Real>(std::forward<Args>(args)...);
    return *slot;
}

template<typename Interface>
std::unique_ptr<Interface> swapIn(std::unique_ptr<Interface> &slot, std::unique_ptr<Interface> s)
{
    std::swap(slot, s);
    return s;
}

} // namespace

MessageBoxService &Services::messageBox() { return ensure<MessageBoxService, QtMessageBox>(m_messageBox); }
FileDialogService &Services::fileDialog() { return ensure<FileDialogService, QtFileDialog>(m_fileDialog); }
PrinterService &Services::printer() { return ensure<PrinterService, QtPrinter>(m_printer); }
ClipboardService &Services::clipboard() { return ensure<ClipboardService, QtClipboard>(m_clipboard); }
ProgramRunner &Services::programRunner() { return ensure<ProgramRunner, QtProgramRunner>(m_programRunner); }
UrlOpener &Services::urlOpener() { return ensure<UrlOpener, DesktopUrlOpener>(m_urlOpener); }
ScreenCapture &Services::screenCapture() { return ensure<ScreenCapture, WidgetScreenCapture>(m_screenCapture); }
ClientClock &Services::clock() { return ensure<ClientClock, SystemClock>(m_clock); }
KeyState &Services::keyState() { return ensure<KeyState, ApplicationKeyState>(m_keyState); }
SystemFolders &Services::systemFolders() { return ensure<SystemFolders, HostSystemFolders>(m_systemFolders); }
RegistryStore &Services::registry()
{
    return ensure<RegistryStore, IniRegistry>(m_registry, IniRegistry::defaultPath());
}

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
    static Services instance;
    return instance;
}

} // namespace rt
