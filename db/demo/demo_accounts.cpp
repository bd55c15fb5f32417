/*
 * Hashes the demo's passwords and stores them, in a yhb row for each user and in the lock's
 * parameters in xtcsb. A password goes through its form function first and passwordDigest()
 * second, so the digest is that of the normalised text. writeDemoAccounts() neither commits nor
 * rolls back: after a false return the caller has to undo the rows already inserted.
 */
#include "db/demo/demo_accounts.h"

#include <sodium.h>

namespace demo {

namespace {

// Strips the space character alone, where QString::trimmed() would take tabs and line ends too. A
// text of blanks only becomes empty, as begin then meets end.
QString trimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.mid(begin, end - begin);
}

struct DemoUser {
    const char *yhdm;
    const char *yhm;
    const char *srm;
    const char *ksdm;
};

constexpr DemoUser kUsers[] = {
    {"0001", "系统管理员", "XTGLY", "JZZX"},
    {"0002", "张医生", "ZYS", "JZNK"},
};

// Binds by position, so the values must stand in the order of the placeholders in sql. Bind and
// step errors are copied out of the statement, because it is destroyed on return.
bool runBound(backend::Session &session, const QString &sql, const QList<backend::Datum> &values,
              backend::Error &error)
{
    auto statement = session.prepare(sql, error);
    if (!statement || !error.ok())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        if (!statement->bind(i + 1, values.at(i))) {
            error = statement->error();
            return false;
        }
    }
    if (statement->step() == backend::Statement::Step::Failed) {
        error = statement->error();
        return false;
    }
    return true;
}

} // namespace

QString passwordDigest(const QString &password)
{
    // sodium_init() answers 1 when the library is already initialised, so only a negative result
    // is a failure and each call may repeat it.
    if (sodium_init() < 0)
        return {};
    const QByteArray utf8 = password.toUtf8();
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(digest);
}

QString userPasswordForm(const QString &password)
{
    return trimBlanks(password).toUpper();
}

QString lockPasswordForm(const QString &password)
{
    return trimBlanks(password);
}

bool writeDemoAccounts(backend::Session &session, const QString &userPassword,
                       const QString &lockPassword, backend::Error &error)
{
    // passwordDigest() reports a failure only by an empty text; this turns it into an error the
    // caller can show.
    const auto digestOrFail = [&error](const QString &form, QString &digest) {
        digest = passwordDigest(form);
        if (digest.isEmpty())
            error = backend::Error{-1, QStringLiteral("密码摘要无法生成")};
        return !digest.isEmpty();
    };
    QString userDigest, lockDigest;
    // Made before the first insert, so a failure here has written nothing yet.
    if (!digestOrFail(lockPasswordForm(lockPassword), lockDigest))
        return false;
    for (const DemoUser &u : kUsers) {
        // Each user's digest gets its own salt.
        if (!digestOrFail(userPasswordForm(userPassword), userDigest))
            return false;
        if (!runBound(session,
                      QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm, yhzxh) "
                                     "VALUES (1, :yhdm, :yhm, :srm, :yhmm, :ksdm, 0)"),
                      {QString::fromUtf8(u.yhdm), QString::fromUtf8(u.yhm), QString::fromUtf8(u.srm),
                       userDigest, QString::fromUtf8(u.ksdm)},
                      error))
            return false;
    }
    // One statement gives both parameters the same digest. Their rows have to exist by now, since
    // an UPDATE adds none.
    return runBound(session,
                    QStringLiteral("UPDATE xtcsb SET csz1 = :csz1 "
                                   "WHERE xtxh = 1 AND csmc IN ('安全认证', 'SECURITYPWD')"),
                    {lockDigest}, error);
}

} // namespace demo
