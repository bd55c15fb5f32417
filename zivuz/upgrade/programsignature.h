#pragma once

#include <QByteArray>
#include <QString>

namespace zivuz {

// Ed25519 signatures of program files (libsodium's detached signatures).
// Whoever releases a program file signs it offline with the release key
// (edis-sign); an installation holds only the public key, as the host setting
// upgrade_public_key. A program file is stored only with a signature that the
// key proves, and nothing downloaded is run or opened before its bytes on
// disk are proven again. Keys and signatures travel as base64 text.
namespace programsignature {

// Where the signature of a chosen program file is looked for: beside it.
QString signaturePath(const QString &programPath);

// A new key pair: the public key and the secret key, as base64 texts.
struct KeyPair
{
    QString publicKey;
    QString secretKey;
};
KeyPair makeKeyPair();

// The signature of the bytes under the secret key; empty when the key is not
// a secret key.
QString sign(const QByteArray &bytes, const QString &secretKey);

// What proving a signature found.
enum class Proof { Valid, NoKey, BadKey, NoSignature, Invalid };
Proof verify(const QByteArray &bytes, const QString &signature, const QString &publicKey);

// The installation's public key (the host setting), trimmed; empty when none
// is configured.
QString installedPublicKey();

// Why a proof failed, for the user: empty for a valid one.
QString refusal(Proof proof);

} // namespace programsignature

} // namespace zivuz
