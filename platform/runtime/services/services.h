#pragma once

#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/services/clock.h"
#include "platform/runtime/services/filedialog.h"
#include "platform/runtime/services/keystate.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/printer.h"
#include "platform/runtime/services/programrunner.h"
#include "platform/runtime/services/registrystore.h"
#include "platform/runtime/services/screencapture.h"
#include "platform/runtime/services/systemfolders.h"
#include "platform/runtime/services/urlopener.h"

#include <memory>

namespace rt {

// The seams between the runtime and the desktop: one process-wide instance of
// each service. The real ones are made when first asked for; tests replace
// them (see testing::FakeServices) and get the previous ones back afterwards.
class Services
{
public:
    MessageBoxService &messageBox();
    FileDialogService &fileDialog();
    PrinterService &printer();
    ClipboardService &clipboard();
    ProgramRunner &programRunner();
    UrlOpener &urlOpener();
    ScreenCapture &screenCapture();
    ClientClock &clock();
    KeyState &keyState();
    SystemFolders &systemFolders();
    RegistryStore &registry();

    // Installs a service and hands back the one it replaces (null when the
    // real one had not been made yet).
    std::unique_ptr<MessageBoxService> replace(std::unique_ptr<MessageBoxService> s);
    std::unique_ptr<FileDialogService> replace(std::unique_ptr<FileDialogService> s);
    std::unique_ptr<PrinterService> replace(std::unique_ptr<PrinterService> s);
    std::unique_ptr<ClipboardService> replace(std::unique_ptr<ClipboardService> s);
    std::unique_ptr<ProgramRunner> replace(std::unique_ptr<ProgramRunner> s);
    std::unique_ptr<UrlOpener> replace(std::unique_ptr<UrlOpener> s);
    std::unique_ptr<ScreenCapture> replace(std::unique_ptr<ScreenCapture> s);
    std::unique_ptr<ClientClock> replace(std::unique_ptr<ClientClock> s);
    std::unique_ptr<KeyState> replace(std::unique_ptr<KeyState> s);
    std::unique_ptr<SystemFolders> replace(std::unique_ptr<SystemFolders> s);
    std::unique_ptr<RegistryStore> replace(std::unique_ptr<RegistryStore> s);

private:
    std::unique_ptr<MessageBoxService> m_messageBox;
    std::unique_ptr<FileDialogService> m_fileDialog;
    std::unique_ptr<PrinterService> m_printer;
    std::unique_ptr<ClipboardService> m_clipboard;
    std::unique_ptr<ProgramRunner> m_programRunner;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<ScreenCapture> m_screenCapture;
    std::unique_ptr<ClientClock> m_clock;
    std::unique_ptr<KeyState> m_keyState;
    std::unique_ptr<SystemFolders> m_systemFolders;
    std::unique_ptr<RegistryStore> m_registry;
};

Services &services();

// The runtime's calls that go through the installed services.

// MessageBox(title, text, icon, buttons, default) through the installed service.
int messageBox(const QString &title, const QString &text, MessageIcon icon = MessageIcon::Information,
               MessageButtons buttons = MessageButtons::Ok, int defaultButton = 1);

// Now() and Today() of the installed client clock.
QDateTime now();
QDate today();

// KeyDown(key) through the installed service.
bool keyDown(KeyCode key);

// GetFileOpenName(title, path, fileName, extension, filter, initialFolder) and
// GetFileSaveName: 1 with the chosen path and file name, 0 when cancelled (both
// left as they were), -1 on error.
int getFileOpenName(const QString &title, QString &path, QString &fileName, const QString &extension = QString(),
                    const QString &filter = QString(), const QString &initialFolder = QString());
int getFileSaveName(const QString &title, QString &path, QString &fileName, const QString &extension = QString(),
                    const QString &filter = QString(), const QString &initialFolder = QString());

// Run(command, windowState) of the runtime: the command is split into program
// and arguments as a command line is quoted ("a b" is one argument), the
// program path may use backslashes, and it is started without a shell. 1 when
// it started, -1 otherwise.
int runProgram(const QString &command, RunWindowState state = RunWindowState::Normal);

} // namespace rt
