#include "sentrel/settings.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>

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

// Secrets in a file others can read are no secrets: refuse it, as ssh refuses
// a private key with open permissions.
bool isPrivate(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("找不到或无法读取sentrel设置文件！");
        return false;
    }
    if (!isPrivate(path)) {
        message = QStringLiteral("sentrel设置文件只能由其所有者读写！");
        return false;
    }
    Settings read;
    bool seen[3] = {false, false, false};
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        const QString name = QString::fromUtf8(line.left(equals)).trimmed();
        if (equals < 0 || !assign(read, name, line.mid(equals + 1).trimmed())) {
            message = QStringLiteral("sentrel设置文件第%1行无法识别！").arg(lineNumber);
            return false;
        }
        seen[0] = seen[0] || name == kPassword;
        seen[1] = seen[1] || name == kKey1;
        seen[2] = seen[2] || name == kKey2;
    }
    const QString required[3] = {kPassword, kKey1, kKey2};
    for (int i = 0; i < 3; ++i) {
        if (!seen[i]) {
            message = QStringLiteral("sentrel设置文件缺少设置项%1！").arg(required[i]);
            return false;
        }
    }
    settings = read;
    return true;
}

} // namespace libsentrel
