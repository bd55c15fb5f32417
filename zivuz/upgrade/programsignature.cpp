#include "zivuz/upgrade/programsignature.h"

#include "platform/host/objects/n_appmanager.h"

#include <sodium.h>

namespace zivuz::programsignature {

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray decode(const QString &text, qsizetype size)
{
    const auto result = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != size)
        return {};
    return result.decoded;
}

const auto *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

} // namespace

QString signaturePath(const QString &programPath)
{
    return programPath + QStringLiteral(".sig");
}

KeyPair makeKeyPair()
{
    if (!sodiumReady())
        return {};
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                        reinterpret_cast<unsigned char *>(secretKey.data()));
    KeyPair pair{QString::fromLatin1(publicKey.toBase64()), QString::fromLatin1(secretKey.toBase64())};
    sodium_memzero(secretKey.data(), size_t(secretKey.size()));
    return pair;
}

QString sign(const QByteArray &bytes, const QString &secretKey)
{
    QByteArray key = decode(secretKey, crypto_sign_SECRETKEYBYTES);
    if (key.isEmpty() || !sodiumReady())
        return {};
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytesOf(bytes),
                         quint64(bytes.size()), bytesOf(key));
    sodium_memzero(key.data(), size_t(key.size()));
    return QString::fromLatin1(signature.toBase64());
}

Proof verify(const QByteArray &bytes, const QString &signature, const QString &publicKey)
{
    if (publicKey.trimmed().isEmpty())
        return Proof::NoKey;
    const QByteArray key = decode(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (key.isEmpty() || !sodiumReady())
        return Proof::BadKey;
    if (signature.trimmed().isEmpty())
        return Proof::NoSignature;
    const QByteArray proof = decode(signature, crypto_sign_BYTES);
    if (proof.isEmpty())
        return Proof::Invalid;
    return crypto_sign_verify_detached(bytesOf(proof), bytesOf(bytes), quint64(bytes.size()), bytesOf(key)) == 0
               ? Proof::Valid
               : Proof::Invalid;
}

QString installedPublicKey()
{
    return host::gnv_app.configuration().upgradePublicKey.trimmed();
}

QString refusal(Proof proof)
{
    switch (proof) {
    case Proof::Valid:
        return {};
    case Proof::NoKey:
        return QStringLiteral("本机没有配置程序签名公钥（upgrade_public_key），无法验证程序文件！");
    case Proof::BadKey:
        return QStringLiteral("本机配置的程序签名公钥（upgrade_public_key）无效，无法验证程序文件！");
    case Proof::NoSignature:
        return QStringLiteral("程序文件没有签名！");
    case Proof::Invalid:
        return QStringLiteral("程序文件的签名验证失败，文件可能已被篡改！");
    }
    return {};
}

} // namespace zivuz::programsignature
