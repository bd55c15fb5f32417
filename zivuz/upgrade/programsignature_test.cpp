/*
 * Signs a short byte string with a fresh key pair and checks that verification succeeds for
 * exactly those bytes, that signature and the matching public key. A second key pair supplies the
 * foreign signature and the foreign key. Each row of the table alters one input and names the
 * distinct outcome it must give.
 */
#include "zivuz/upgrade/upgrade_testing.h"

namespace zivuz {
namespace {

namespace sig = programsignature;

TEST(ProgramSignatures, OnlyTheReleaseKeyOverTheSameBytesProves)
{
    const sig::KeyPair release = sig::makeKeyPair();
    const sig::KeyPair other = sig::makeKeyPair();
    const QByteArray program("MZ the program's bytes");
    const QString signature = sig::sign(program, release.secretKey);
    QByteArray changed = program;
    // Flipping the lowest bit turns the 'e' at index 5 into 'd'. The length stays the same, so
    // only the content can make this case fail.
    changed[5] = char(changed[5] ^ 1);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString signature;
        QString key;
        sig::Proof proof;
    };
    const Case cases[] = {
        {"the signed bytes", program, signature, release.publicKey, sig::Proof::Valid},
        {"a changed byte", changed, signature, release.publicKey, sig::Proof::Invalid},
        {"one byte more", program + 'x', signature, release.publicKey, sig::Proof::Invalid},
        {"signed by another key", program, sig::sign(program, other.secretKey), release.publicKey, sig::Proof::Invalid},
        {"proven by another key", program, signature, other.publicKey, sig::Proof::Invalid},
        {"no signature", program, QString(), release.publicKey, sig::Proof::NoSignature},
        {"a signature that is no base64", program, QStringLiteral("not a signature!"), release.publicKey,
         sig::Proof::Invalid},
        {"no key configured", program, signature, QString(), sig::Proof::NoKey},
        {"a key that is none", program, signature, QStringLiteral("c2hvcnQ="), sig::Proof::BadKey},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sig::verify(c.bytes, c.signature, c.key), c.proof) << c.what;
        // Ties the refusal text to the proof: it must be empty for Valid and filled for the other
        // outcomes in the table.
        EXPECT_EQ(sig::refusal(c.proof).isEmpty(), c.proof == sig::Proof::Valid) << c.what;
    }
    EXPECT_TRUE(sig::sign(program, release.publicKey).isEmpty()); // a public key signs nothing
}

} // namespace
} // namespace zivuz
