#pragma once

#include <QByteArray>
#include <QString>

namespace rt {
class Transaction;
}

namespace zivuz::programfiles {

// The program file store filetable: one row per stored version of a program
// file of a system, the current version of a file in the group "程序更新",
// the kept older ones in "程序备份". Versions compare as text, by the
// database's own ordering (1.10 is older than 1.9). Every statement here is
// checked: a step that fails rolls the transaction back and leaves the store
// as it was, and hands back the database's error text.

// The product name every program file of this system carries, and so the
// system name its rows are stored under.
inline const QString kSystemName = QStringLiteral("澜星医务平台");
inline const QString kCurrent = QStringLiteral("程序更新");
inline const QString kBackup = QStringLiteral("程序备份");
// The versions of one file that uploads keep.
constexpr int kKeptVersions = 5;

// A stored file's name must be a plain name: a file name from the database
// becomes a path on every workstation, and a separator or ".." in it would
// write outside the program's UPDATE folder.
bool isPlainFileName(const QString &name);

// One row as the store identifies it.
struct StoredFile
{
    QString xtmc;
    QString filegroupid;
    QString filename;
    QString version;
};

// A file to upload, read and proven.
struct Upload
{
    QString xtmc;
    QString filename;
    QString version;
    QString remark;
    QByteArray source;
    QString signature;
};

// How many stored versions of the system's file are not older than the
// version; -1 when the count fails.
qint64 notOlderCount(rt::Transaction &trans, const QString &xtmc, const QString &filename, const QString &version);

// Stores the upload as the file's current version in one transaction: every
// stored version of the file becomes a backup, the new row and its bytes go
// in, and the smallest version goes when more than five remain. True once
// committed.
bool store(rt::Transaction &trans, const Upload &upload, QString &error);

// Deletes the row (its fetches stay in the transfer log). True once committed
// with one row gone.
bool remove(rt::Transaction &trans, const StoredFile &file, QString &error);

// Makes the row the current version of its file, the current one a backup.
// True once committed with the row current.
bool restore(rt::Transaction &trans, const StoredFile &file, QString &error);

} // namespace zivuz::programfiles
