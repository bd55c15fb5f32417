#include "platform/host/objects/uo_sentrel.h"

#include "platform/base/gbk.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/sentrellibrary.h"

#include <algorithm>

namespace host {

namespace {

constexpr qsizetype kPasswordChars = 100;
constexpr qsizetype kResultChars = 400;

// A zero-terminated GBK text in a buffer of at least minimum bytes before its
// terminator, blank-filled as the callers fill theirs.
QByteArray buffer(const QString &text, qsizetype minimum)
{
    QByteArray bytes = gbk::encode(text);
    if (bytes.size() < minimum)
        bytes.append(QByteArray(minimum - bytes.size(), ' '));
    bytes.append('\0');
    return bytes;
}

QString fromBuffer(const QByteArray &bytes)
{
    return gbk::decode(QByteArray(bytes.constData(), qstrnlen(bytes.constData(), size_t(bytes.size()))));
}

} // namespace

uo_sentrel::uo_sentrel()
    : uo_sentrel(gnv_app.configuration().sentrelLibrary.isEmpty() ? HostConfiguration::defaults().sentrelLibrary
                                                                   : gnv_app.configuration().sentrelLibrary)
{
}

uo_sentrel::uo_sentrel(const QString &libraryPath)
    : m_libraryPath(libraryPath)
{
}

bool uo_sentrel::login_database(const QString &operation, const QString &serverName, const QString &userName,
                                QString &password, QString &result)
{
    return call(operation, serverName, userName, password, result) == 1;
}

int uo_sentrel::get_database_password(const QString &operation, const QString &serverName,
                                      const QString &userName, QString &password, QString &result)
{
    return call(operation, serverName, userName, password, result);
}

int uo_sentrel::call(const QString &operation, const QString &serverName, const QString &userName,
                     QString &password, QString &result)
{
    QString reason;
    const sentrellibrary::Entry sentrel = sentrellibrary::entry(m_libraryPath, reason);
    if (!sentrel) {
        result = QStringLiteral("应用程序错误：无法加载安全访问库 %1（%2）").arg(m_libraryPath, reason);
        return -1;
    }
    QByteArray op = buffer(operation, 0);
    QByteArray server = buffer(serverName, 0);
    QByteArray user = buffer(userName, 0);
    // The password ends at its own terminator; the rest of the buffer is room
    // for the one the library writes back.
    QByteArray passwordText = gbk::encode(password);
    passwordText.append('\0');
    passwordText.append(QByteArray(std::max<qsizetype>(0, kPasswordChars + 1 - passwordText.size()), '\0'));
    QByteArray resultText = buffer(result, kResultChars);
    const unsigned char answer =
        sentrel(op.data(), server.data(), user.data(), passwordText.data(), resultText.data());
    password = fromBuffer(passwordText);
    result = fromBuffer(resultText);
    return answer ? 1 : 0;
}

} // namespace host
