#include "platform/oracle/connect.h"
#include "sentrel/export.h"

#include "platform/base/gbk.h"
#include "sentrel/cipher.h"
#include "sentrel/md5.h"

#include <cstring>

namespace libsentrel {

namespace {

constexpr qsizetype kInputBytes = 99;        // callers' texts are copied into 100-byte buffers
constexpr qsizetype kPasswordBuffer = 100;
constexpr qsizetype kResultBuffer = 400;

enum Code {
    UnknownOperation = 10,
    MissingArgument = 20,
    InputTooLong = 30,
    SettingsUnusable = 35,
    NotConnected = 40,
    FetchFailed = 120,
    StoreFailed = 130,
    LoginFailed = 140,
};

QString codeMessage(int code)
{
    return QStringLiteral("应用程序错误【错误代码：%1】！").arg(code, 6, 10, QLatin1Char('0'));
}

// The form the library appends a code to a statement's own message, trailing blank included.
QString withCode(const QString &message, int code)
{
    return message + QStringLiteral("\r\n") + codeMessage(code) + QLatin1Char(' ');
}

// GBK bytes into a caller's buffer of size bytes, cut before the character that
// would not fit with the terminator.
void writeText(char *buffer, qsizetype size, const QByteArray &gbk)
{
    qsizetype end = 0;
    while (end < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[end]);
        const qsizetype width = (lead >= 0x81 && lead <= 0xFE && end + 1 < gbk.size()) ? 2 : 1;
        if (end + width > size - 1)
            break;
        end += width;
    }
    std::memcpy(buffer, gbk.constData(), size_t(end));
    buffer[end] = '\0';
}

void writeMessage(char *result_text, const QString &message)
{
    writeText(result_text, kResultBuffer, gbk::encode(message));
}

bool copyInput(const char *text, QByteArray &copy)
{
    const size_t length = strnlen(text, kInputBytes + 1);
    if (length > size_t(kInputBytes))
        return false;
    copy = QByteArray(text, qsizetype(length));
    return true;
}

bool isOperation(const char *operation)
{
    for (const char *known : {"verify", "PassWorD", "LOGIN"}) {
        if (std::strcmp(operation, known) == 0)
            return true;
    }
    return false;
}

// The white space the C library's isspace knows, in the "C" locale.
QByteArray trimmedSpace(const QByteArray &text)
{
    const char *space = " \t\n\v\f\r";
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && std::strchr(space, text[begin]))
        ++begin;
    while (end > begin && std::strchr(space, text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

struct Inputs
{
    QByteArray server;
    QByteArray user;
    QByteArray password;
};

bool verify(SecurityAccount &account, const Settings &settings, const Inputs &in,
            char *password_text, QString &message)
{
    QByteArray login, server, stored, password;
    if (!triple_encrypt(in.user, settings.keys, login) || !triple_encrypt(in.server, settings.keys, server)
        || !account.sec_fetch_password(server, login, stored, message)) {
        message = codeMessage(FetchFailed);
        return false;
    }
    // Only a whole number of cipher blocks is a stored password; anything else
    // would decipher the cipher's length message into garbage.
    stored = trimmedSpace(stored);
    if (stored.isEmpty() || stored.size() % 16 != 0 || !triple_decrypt(stored, settings.keys, password)
        || password.size() > kInputBytes) {
        message = codeMessage(FetchFailed);
        return false;
    }
    writeText(password_text, kPasswordBuffer, password);
    message = QStringLiteral("取密码成功！");
    return true;
}

bool storePassword(SecurityAccount &account, const Settings &settings, const Inputs &in, QString &message)
{
    // A password whose middle cipher stage holds a zero byte is stored cut short
    // and would come back garbled from "verify": refuse it here.
    if (!survives_triple_cipher(in.password, settings.keys)) {
        message = withCode(QStringLiteral("该密码加密后无法还原，请更换密码！"), StoreFailed);
        return false;
    }
    QByteArray password, login, server;
    if (!triple_encrypt(in.password, settings.keys, password) || !triple_encrypt(in.user, settings.keys, login)
        || !triple_encrypt(in.server, settings.keys, server)) {
        message = withCode(QStringLiteral("加密失败！"), StoreFailed);
        return false;
    }
    if (!account.sec_store_password(server, login, password, message) || !account.sec_commit(message)) {
        message = withCode(message, StoreFailed);
        return false;
    }
    message = QStringLiteral("设置密码成功！");
    return true;
}

bool checkLogin(SecurityAccount &account, const Inputs &in, QString &message)
{
    if (!account.sec_check_login(in.user, md5_hex(in.password), message)) {
        message = withCode(message, LoginFailed);
        return false;
    }
    return true;
}

bool runOperation(const char *operation, SecurityAccount &account, const Settings &settings,
                  const Inputs &in, char *password_text, QString &message)
{
    if (std::strcmp(operation, "verify") == 0)
        return verify(account, settings, in, password_text, message);
    if (std::strcmp(operation, "PassWorD") == 0)
        return storePassword(account, settings, in, message);
    return checkLogin(account, in, message);
}

} // namespace

unsigned char run_sentrel(const char *operation, const char *server_name, const char *user_name,
                          char *password_text, char *result_text, const Connector &connector)
{
    if (result_text)
        std::memset(result_text, 0, 4);
    if (!isOperation(operation ? operation : "")) {
        if (result_text)
            writeMessage(result_text, codeMessage(UnknownOperation));
        return 0;
    }
    if (!server_name || !user_name || !password_text || !result_text) {
        if (result_text)
            writeMessage(result_text, codeMessage(MissingArgument));
        return 0;
    }
    Inputs in;
    const bool readsPassword = std::strcmp(operation, "verify") != 0;
    if (!copyInput(server_name, in.server) || !copyInput(user_name, in.user)
        || (readsPassword && !copyInput(password_text, in.password))) {
        writeMessage(result_text, codeMessage(InputTooLong));
        return 0;
    }
    Settings settings;
    QString message;
    const QString path = settingsPath();
    if (!loadSettings(path, settings, message)) {
        // The caller may show only the code; whoever mends the file needs its path.
        qWarning("sentrel: %s: %s", qPrintable(path), qPrintable(message));
        writeMessage(result_text, withCode(message, SettingsUnusable));
        return 0;
    }
    SecurityAccount account(connector);
    if (account.sec_connect(settings) != 0) {
        writeMessage(result_text, codeMessage(NotConnected));
        return 0;
    }
    const bool ok = runOperation(operation, account, settings, in, password_text, message);
    account.sec_release();
    writeMessage(result_text, message);
    return ok ? 1 : 0;
}

} // namespace libsentrel

unsigned char sentrel(char *operation, char *server_name, char *user_name, char *password_text,
                      char *result_text)
{
    return libsentrel::run_sentrel(operation, server_name, user_name, password_text, result_text,
                                   &oracle::connect);
}
