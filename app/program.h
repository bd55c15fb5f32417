#pragma once

#include "app/options.h"
#include "app/screenshotrecorder.h"
#include "app/startup.h"
#include "app/tour.h"
#include "app/windowopener.h"

#include <QObject>

namespace app {

// The edis program as its command line asks: the start-up up to the frame,
// then the window of --open, or the tour; pictures with --screenshot. It runs
// inside the application's event loop and says when the program is over with
// its exit code: 0 when the user left or the tour found nothing wrong, 1 when
// a step failed, 2 for a window class that is not there, 3 for a window that
// the signed-in user's rights do not grant.
class Program : public QObject
{
    Q_OBJECT
public:
    explicit Program(const Options &options, WindowOpener *windows = nullptr);
    ~Program() override;

    // Runs up to the open frame (or the end of the tour); answers the exit
    // code, or -1 while the frame stays open for the user.
    int start();

    Startup &startup() { return m_startup; }
    const Tour &tour() const { return m_tour; }

signals:
    // The program is over: at the end of start() when it does not keep the
    // frame open, else when the frame has gone.
    void finished(int exitCode);

private:
    int finish(int code, const QString &reason = {});
    int openRequested();
    int refuseOpen(int code, const QString &reason);
    int runTour();
    void watchFrame();

    Options m_options;
    WindowOpener m_ownWindows;
    WindowOpener &m_windows;
    Startup m_startup;
    ScreenshotRecorder m_recorder;
    Tour m_tour;
};

} // namespace app
