/*
 * Shows Qt's open and save dialogs for a request written in the runtime's terms. Both calls turn
 * the request into a start path and a Qt filter string, run the dialog over the active window, and
 * turn the returned path into an answer. Saving adds the default extension before the answer is
 * built, so path and file name both carry it.
 */
#include "platform/runtime/services/filedialog.h"

#include "platform/runtime/files.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace rt {

QString qtNameFilters(const QString &runtimeFilter)
{
    if (runtimeFilter.trimmed().isEmpty())
        return QString();
    const QStringList parts = runtimeFilter.split(u',');
    // Parts are read in pairs, description then patterns, so a comma inside a description shifts
    // the pairs after it.
    if (parts.size() % 2 != 0)
        return QString();
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Qt takes the patterns from the parentheses and separates them by blanks.
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        // Only the last parenthesised part is replaced: "Programs (*.exe)" with "*.exe;*.com"
        // becomes "Programs (*.exe *.com)".
        if (description.endsWith(u')') && description.contains(u'('))
            filters << description.left(description.lastIndexOf(u'(')).trimmed() + QStringLiteral(" (") + patterns + u')';
        else
            filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    // An empty path means cancelled and must stay empty. "report" with "txt" becomes "report.txt",
    // while "report.v2" already has a suffix and stays.
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

namespace {

QString startPath(const FileDialogRequest &request)
{
    // A proposed full path wins; folder and file name are then ignored.
    if (!request.path.isEmpty())
        return nativePath(request.path);
    const QString folder = nativePath(request.initialFolder);
    if (request.fileName.isEmpty())
        return folder;
    return folder.isEmpty() ? request.fileName : folder + u'/' + request.fileName;
}

FileDialogAnswer answerFor(const QString &chosen)
{
    if (chosen.isEmpty())
        return {0, QString(), QString()};
    return {1, chosen, QFileInfo(chosen).fileName()};
}

} // namespace

FileDialogAnswer QtFileDialog::openFile(const FileDialogRequest &request)
{
    return answerFor(QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title,
                                                  startPath(request), qtNameFilters(request.filter)));
}

FileDialogAnswer QtFileDialog::saveFile(const FileDialogRequest &request)
{
    const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title,
                                                        startPath(request), qtNameFilters(request.filter));
    return answerFor(withDefaultExtension(chosen, request.extension));
}

} // namespace rt
