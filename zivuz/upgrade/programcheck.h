#pragma once

#include "zivuz/upgrade/st_fileversion.h"

#include <QString>

#include <functional>

namespace zivuz {

// What the upload, the download and the upgrade windows share about a program
// file on disk: reading its version block with the system's failure messages,
// the check before a fetched file runs, starting it, and ending the program
// so that the started one can replace it.

// Reads the file's version block (wf_getfileinfo): true with the nine texts;
// false once the failure message has been shown ("…调用失败! 错误代码:" and
// the code, titled "错误", through the system message box).
bool readVersionShowingFailure(const QString &path, st_fileversion &version);

// The program the check expects at the path: as the store holds it.
struct ExpectedProgram
{
    qint64 filesize = 0;
    QString productname;
    QString productversion;
    QString signature;
};

enum class ProgramCheck { Ready, Missing, Refused };

// Checks the file before it runs: it exists, has the stored length, its
// version block names the product and version, and the stored signature
// proves its bytes under the installation's key. Refused comes with the
// reason, naming the file and the check that failed (a version block that
// cannot be read has shown its own message and gives an empty reason).
ProgramCheck checkProgram(const QString &path, const ExpectedProgram &expected, QString &reason);

// Starts the proven program with no arguments and without a shell, in its
// own folder, and does not wait for it; true when it started.
bool startProgram(const QString &path);

// Ends the application, so that a started program can replace it. Tests put
// a recorder in its place.
void endApplication();
void setApplicationEnd(std::function<void()> end);

} // namespace zivuz
