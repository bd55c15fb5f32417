/*
 * Supplies the key text from its file and makes that file when there is none. load() reads the
 * file back even when create() has just written it, so a new key passes the same checks as an old
 * one.
 */
#include "platform/host/settings/settingskey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace host::settingskey {

namespace {

constexpr int kKeyBytes = 32;

// Writes 32 random bytes as 64 hexadecimal digits and a newline, 65 bytes in all. NewOnly makes
// the open fail if the file has appeared meanwhile, so an existing key is not overwritten.
bool create(const QString &path, QString &message)
{
    if (sodium_init() < 0 || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        message = QStringLiteral("cannot make the settings key %1").arg(path);
        return false;
    }
    QByteArray random(kKeyBytes, '\0');
    randombytes_buf(random.data(), size_t(random.size()));
    QFile file(path);
    // Made private: not a single byte of the key is ever readable by others.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        message = QStringLiteral("cannot make the settings key %1").arg(path);
        return false;
    }
    if (file.write(random.toHex() + '\n') != kKeyBytes * 2 + 1 || !file.flush()) {
        file.remove();   // half a key would lock every stored setting out
        message = QStringLiteral("cannot write the settings key %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

bool load(const QString &path, QString &key, QString &message)
{
    if (!QFileInfo::exists(path) && !create(path, message))
        return false;
    const QFileInfo info(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if ((info.permissions() & others) != 0) {
        message = QStringLiteral("the settings key %1 must be readable and writable by its owner only").arg(path);
        return false;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("cannot read the settings key %1").arg(path);
        return false;
    }
    // The digits are used as text, not turned back into bytes; trimming drops the newline that
    // create() adds.
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    if (text.isEmpty()) {
        message = QStringLiteral("the settings key %1 is empty").arg(path);
        return false;
    }
    // Assigned only after every check, so a failed load leaves the caller's key as it was.
    key = text;
    return true;
}

} // namespace host::settingskey
