// edis-sign: the release key of program files, and their signatures, made
// offline by whoever releases a program file for the upgrade through the
// database.
//
//   edis-sign keygen SECRET-KEY-FILE      makes a key pair: the secret key into
//                                         the new file (private to its owner),
//                                         the public key, for upgrade_public_key
//                                         in edis.conf, on standard output
//   edis-sign sign SECRET-KEY-FILE FILE…  writes FILE.sig beside each FILE
//   edis-sign verify PUBLIC-KEY FILE…     proves each FILE by its FILE.sig
//
// The secret key never appears on a command line.

#include "zivuz/upgrade/programsignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

namespace sig = zivuz::programsignature;

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage: edis-sign keygen SECRET-KEY-FILE\n"
             "       edis-sign sign SECRET-KEY-FILE FILE...\n"
             "       edis-sign verify PUBLIC-KEY FILE...\n";
    return 2;
}

bool readAll(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "edis-sign: cannot read " << path << ": " << file.errorString() << '\n';
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool writeNew(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(permissions) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        err() << "edis-sign: cannot write " << path << ": " << file.errorString() << '\n';
        return false;
    }
    return true;
}

int keygen(const QString &secretPath)
{
    if (QFile::exists(secretPath)) {
        err() << "edis-sign: " << secretPath << " exists; a release key is never replaced by accident\n";
        return 1;
    }
    const sig::KeyPair pair = sig::makeKeyPair();
    if (pair.secretKey.isEmpty() || !writeNew(secretPath, pair.secretKey.toLatin1() + '\n',
                                              QFile::ReadOwner | QFile::WriteOwner))
        return 1;
    QTextStream(stdout) << "upgrade_public_key = " << pair.publicKey << '\n';
    return 0;
}

int signFiles(const QString &secretPath, const QStringList &files)
{
    QByteArray secret;
    if (!readAll(secretPath, secret))
        return 1;
    for (const QString &path : files) {
        QByteArray bytes;
        if (!readAll(path, bytes))
            return 1;
        const QString signature = sig::sign(bytes, QString::fromLatin1(secret));
        if (signature.isEmpty()) {
            err() << "edis-sign: " << secretPath << " holds no secret key\n";
            return 1;
        }
        if (!writeNew(sig::signaturePath(path), signature.toLatin1() + '\n',
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
            return 1;
        QTextStream(stdout) << "edis-sign: signed " << path << " into " << sig::signaturePath(path) << '\n';
    }
    return 0;
}

int verifyFiles(const QString &publicKey, const QStringList &files)
{
    int status = 0;
    for (const QString &path : files) {
        QByteArray bytes, signature;
        if (!readAll(path, bytes) || !readAll(sig::signaturePath(path), signature))
            return 1;
        const sig::Proof proof = sig::verify(bytes, QString::fromLatin1(signature), publicKey);
        if (proof == sig::Proof::Valid) {
            QTextStream(stdout) << "edis-sign: " << path << ": valid\n";
        } else {
            err() << "edis-sign: " << path << ": " << sig::refusal(proof) << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return usage();
    const QString command = args.takeFirst();
    const QString key = args.takeFirst();
    if (command == QLatin1String("keygen") && args.isEmpty())
        return keygen(key);
    if (command == QLatin1String("sign") && !args.isEmpty())
        return signFiles(key, args);
    if (command == QLatin1String("verify") && !args.isEmpty())
        return verifyFiles(key, args);
    return usage();
}
