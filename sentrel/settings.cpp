#include "sentrel/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace libsentrel {

namespace {

const QString kServer = QStringLiteral("security_server");
const QString kPassword = QStringLiteral("security_account_password");
const QString kKey1 = QStringLiteral("cipher_key1");
const QString kKey2 = QStringLiteral("cipher_key2");

QString libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&settingsPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// The keys' documented length: only the first 8 bytes act, but a shorter text
// is a mistake in the file.
constexpr qsizetype kKeyCharacters = 10;
// A settings file is a few lines: anything far longer is not one.
constexpr qsizetype kMostBytes = 64 * 1024;

// Reads the settings file's bytes. Secrets in a file others can read are no
// secrets: refuse it, as ssh refuses a private key with open permissions. The
// checks look at the file opened, not at a name that could be swapped between
// a look and the open; a link is not followed, and a FIFO or device does not
// block the call.
bool readPrivateFile(const QString &path, QByteArray &content, QString &message)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        message = errno == ELOOP ? QStringLiteral("sentrel设置文件不能是符号链接！")
                                 : QStringLiteral("找不到或无法读取sentrel设置文件！");
        return false;
    }
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        message = QStringLiteral("找不到或无法读取sentrel设置文件！");
    } else if (!S_ISREG(st.st_mode)) {
        message = QStringLiteral("sentrel设置文件不是普通文件！");
        ok = false;
    } else if (st.st_uid != ::geteuid()) {
        message = QStringLiteral("sentrel设置文件不属于当前用户！");
        ok = false;
    } else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        message = QStringLiteral("sentrel设置文件只能由其所有者读写！");
        ok = false;
    } else if (st.st_size > kMostBytes) {
        message = QStringLiteral("sentrel设置文件过大！");
        ok = false;
    }
    content.clear();
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || content.size() + n > kMostBytes) {
            message = n < 0 ? QStringLiteral("找不到或无法读取sentrel设置文件！") : QStringLiteral("sentrel设置文件过大！");
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            content.append(buffer, n);
        }
    }
    ::close(fd);
    return ok;
}

bool assign(Settings &settings, const QString &name, const QByteArray &value)
{
    if (name == kServer)
        settings.server = QString::fromUtf8(value);
    else if (name == kPassword)
        settings.accountPassword = QString::fromUtf8(value);
    else if (name == kKey1)
        settings.keys.key1 = value;
    else if (name == kKey2)
        settings.keys.key2 = value;
    else
        return false;
    return true;
}

} // namespace

QString settingsPath()
{
    const QString fromEnvironment = qEnvironmentVariable("SENTREL_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return libraryFolder() + QStringLiteral("/sentrel.conf");
}

bool loadSettings(const QString &path, Settings &settings, QString &message)
{
    QByteArray content;
    if (!readPrivateFile(path, content, message))
        return false;
    Settings read;
    QSet<QString> seen;
    int lineNumber = 0;
    for (const QByteArray &raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        const QString name = QString::fromUtf8(line.left(equals)).trimmed();
        if (equals < 0 || !assign(read, name, line.mid(equals + 1).trimmed())) {
            message = QStringLiteral("sentrel设置文件第%1行无法识别！").arg(lineNumber);
            return false;
        }
        // A second line would silently win over the first: say so instead.
        if (seen.contains(name)) {
            message = QStringLiteral("sentrel设置文件第%1行重复设置%2！").arg(lineNumber).arg(name);
            return false;
        }
        seen.insert(name);
    }
    for (const QString &required : {kPassword, kKey1, kKey2}) {
        if (!seen.contains(required)) {
            message = QStringLiteral("sentrel设置文件缺少设置项%1！").arg(required);
            return false;
        }
    }
    for (const auto &[name, key] : {std::pair(kKey1, read.keys.key1), std::pair(kKey2, read.keys.key2)}) {
        if (QString::fromUtf8(key).size() < kKeyCharacters) {
            message = QStringLiteral("sentrel设置文件的%1不足%2个字符！").arg(name).arg(kKeyCharacters);
            return false;
        }
    }
    settings = read;
    return true;
}

} // namespace libsentrel
