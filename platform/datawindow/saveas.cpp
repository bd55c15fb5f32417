#include "platform/datawindow/saveas.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/print.h"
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

// Why a file could not be made or replaced: the file is read-only, or its folder may not be written.
QString openError(const QString &path, const QString &reason)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable())
        return QStringLiteral("%1 cannot be written: the file is read-only").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("the folder %1 cannot be written: %2")
        .arg(QDir::toNativeSeparators(target.absolutePath()), reason);
}

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

// Text, CSV and HTML go through QSaveFile: its temporary file beside the
// target becomes the target only when everything was written.
bool saveText(const DataWindow &dw, const QString &path, SaveAsType type, bool headings, QString &why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = openError(path, file.errorString());
        return false;
    }
    const bool written = type == SaveAsType::HtmlTable
        ? writeHtmlTable(dw, file, headings)
        : type == SaveAsType::Csv ? writeDelimited(dw, file, QLatin1Char(','), headings, false)
                                  : writeDelimited(dw, file, QLatin1Char('\t'), headings, true);
    if (!written) {
        why = writeError(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = writeError(path, file.errorString());
        return false;
    }
    return true;
}

// The workbook library writes to a file name of its own, so the temporary file
// is made here, in the target's folder, and renamed over the target at the end.
// As QSaveFile does for the text kinds: a link is followed, and a file that
// may not be written is left as it is.
bool writableTarget(const QString &file, QString &path, QString &why)
{
    const QFileInfo link(file);
    path = link.isSymLink() ? link.symLinkTarget() : file;
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable()) {
        why = openError(path, QString());
        return false;
    }
    return true;
}

bool saveXlsx(const DataWindow &dw, const QString &file, bool headings, QString &why)
{
    QString path;
    if (!writableTarget(file, path, why))
        return false;
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open()) {
        why = openError(path, temp.errorString());
        return false;
    }
    temp.close();
    if (!writeXlsx(dw, temp.fileName(), headings, why)) {
        why = writeError(path, why);
        return false;
    }
    // A new file is readable by others as any saved file is; one replaced keeps its permissions.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        why = writeError(path, QString::fromLocal8Bit(std::strerror(errno)));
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
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) {
        why = (folder.exists() ? QStringLiteral("%1 is a file, not a folder")
                               : QStringLiteral("the folder %1 does not exist"))
                  .arg(QDir::toNativeSeparators(folder.filePath()));
        return false;
    }
    if (target.isDir()) {
        why = QStringLiteral("%1 is a folder, not a file").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (type == SaveAsType::Xlsx)
        return saveXlsx(dw, path, headings, why);
    if (type == SaveAsType::Pdf) {
        // Printing writes beside the target and renames, as the workbook does.
        QString pdf;
        return writableTarget(path, pdf, why) && printToPdf(dw, pdf, &why) == 1;
    }
    return saveText(dw, path, type, headings, why);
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
