#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The command line of edis:
//   edis [--open CLASS [--parm TEXT]] [--screenshot DIR] [--tour DIR]
struct Options
{
    QString openClass;              // a window to open after sign-in
    std::optional<QString> parm;    // its parameter in Message.StringParm
    QString screenshotFolder;       // a PNG of every window as it is shown
    QString tourFolder;             // sign in, open and retrieve every report, save each, exit

    // False, with the reason, for an unknown option, a missing value, --parm
    // without --open, or --tour together with --open.
    static bool parse(const QStringList &arguments, Options &options, QString &message);
    static QString usage();
};

} // namespace app
