#include "platform/datawindow/saveas.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/saveas_grid.h"
#include "platform/datawindow/saveas_text.h"
#include "platform/datawindow/saveas_xlsx.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dw {

namespace {

QString folderError(const QString &path, const QString &reason)
{
    return QStringLiteral("the folder %1 cannot be written: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), reason);
}

// Text, CSV and HTML go through QSaveFile: its temporary file beside the
// target becomes the target only when everything was written.
bool saveText(const SavedGrid &grid, const QString &path, SaveAsType type, bool headings, QString &why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = folderError(path, file.errorString());
        return false;
    }
    const bool written = type == SaveAsType::HtmlTable
        ? writeHtmlTable(grid, file, headings)
        : writeDelimited(grid, file, type == SaveAsType::Csv ? QLatin1Char(',') : QLatin1Char('\t'), headings);
    if (!written) {
        why = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The workbook library writes to a file name of its own, so the temporary file
// is made here, in the target's folder, and renamed over the target at the end.
bool saveXlsx(const SavedGrid &grid, const QString &path, bool headings, QString &why)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open()) {
        why = folderError(path, temp.errorString());
        return false;
    }
    temp.close();
    if (!writeXlsx(grid, temp.fileName(), headings, why)) {
        why = QStringLiteral("%1 cannot be written: %2").arg(path, why);
        return false;
    }
    // A new file is readable by others as any saved file is; one replaced keeps its permissions.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        why = QStringLiteral("%1 cannot be written: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

bool save(const DataWindow &dw, const QString &file, SaveAsType type, bool headings, QString &why)
{
    if (!dw.hasObject()) {
        why = QStringLiteral("the data window has no data window object to save");
        return false;
    }
    const QString path = rt::nativePath(file);
    if (path.isEmpty()) {
        why = QStringLiteral("no file name to save to");
        return false;
    }
    if (QFileInfo(path).isDir()) {
        why = QStringLiteral("%1 is a folder, not a file").arg(path);
        return false;
    }
    const SavedGrid grid(dw);
    if (type == SaveAsType::Xlsx)
        return saveXlsx(grid, path, headings, why);
    return saveText(grid, path, type, headings, why);
}

} // namespace

int saveAs(const DataWindow &dw, const QString &file, SaveAsType type, bool headings, QString *error)
{
    QString why;
    if (save(dw, file, type, headings, why))
        return 1;
    if (error)
        *error = why;
    return -1;
}

} // namespace dw
