/*
 * Turns the argument list into an Options value in one pass, then checks the combinations.
 * takeValue() moves the shared index past each value it reads, and the first error ends the parse
 * with its reason in message.
 */
#include "app/options.h"

namespace app {

namespace {

bool takeValue(const QStringList &arguments, qsizetype &i, QString &value, QString &message)
{
    // Text starting with two dashes is taken for the next option, so "--open --tour x" fails at
    // --open. An empty string or a single dash passes as a value.
    if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QStringLiteral("--"))) {
        message = QStringLiteral("%1 needs a value").arg(arguments[i]);
        return false;
    }
    // Leaves i on the value, so the loop's own increment reaches the next option: from --open at
    // 1, i becomes 2 and the loop goes on at 3.
    value = arguments[++i];
    return true;
}

} // namespace

bool Options::parse(const QStringList &arguments, Options &options, QString &message)
{
    options = Options();
    QString parm;
    bool hasParm = false;
    // The first argument is the program.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        bool ok = true;
        if (arg == QLatin1String("--open"))
            ok = takeValue(arguments, i, options.openClass, message);
        else if (arg == QLatin1String("--parm"))
            ok = hasParm = takeValue(arguments, i, parm, message);
        else if (arg == QLatin1String("--screenshot"))
            ok = takeValue(arguments, i, options.screenshotFolder, message);
        else if (arg == QLatin1String("--tour"))
            ok = takeValue(arguments, i, options.tourFolder, message);
        else {
            message = QStringLiteral("unknown argument %1").arg(arg);
            ok = false;
        }
        if (!ok)
            return false;
    }
    // Checked after the loop, so --parm may come before --open. An empty class name counts as no
    // --open.
    if (hasParm && options.openClass.isEmpty()) {
        message = QStringLiteral("--parm needs --open");
        return false;
    }
    if (!options.tourFolder.isEmpty() && !options.openClass.isEmpty()) {
        message = QStringLiteral("--tour opens the windows itself; leave out --open");
        return false;
    }
    // Set only when --parm was given, which keeps an empty parameter apart from none.
    if (hasParm)
        options.parm = parm;
    return true;
}

QString Options::usage()
{
    return QStringLiteral("usage: edis [--open CLASS [--parm TEXT]] [--screenshot DIR] [--tour DIR]\n"
                          "  --open CLASS     open that window after signing in, when the rights grant it\n"
                          "                   (--parm: its parameter)\n"
                          "  --screenshot DIR save a PNG of every window as it is shown\n"
                          "  --tour DIR       sign in with the demo user of the settings, open and retrieve\n"
                          "                   every report and query window, save a PNG of each and exit\n");
}

} // namespace app
