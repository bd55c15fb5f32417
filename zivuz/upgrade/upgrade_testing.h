#pragma once

// For the tests of the program upgrade: small Windows programs with a version
// resource made on the spot, the program file store on updatetrans, the host
// configured with a program folder and a release key, and signed files.

#include "platform/host/settings/hostconfiguration.h"
#include "zivuz/signin/signin_testing.h"
#include "zivuz/upgrade/programcheck.h"
#include "zivuz/upgrade/programsignature.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QtEndian>

namespace zivuz::testing {

// The version resource of a made-up Windows program.
struct PeVersion
{
    quint16 language = 0x0804;
    quint16 codePage = 0x04B0;
    QList<QPair<QString, QString>> texts; // key and value of the string table
    bool translation = true;              // false: no \VarFileInfo\Translation
    bool resource = true;                 // false: a program without a version resource
};

namespace pe {

inline void put16(QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
inline void put32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

inline void pad4(QByteArray &b)
{
    while (b.size() % 4)
        b.append('\0');
}

// A node of the version block: header, key, value and children, as the
// resource compiler lays them out.
inline QByteArray node(const QString &key, const QByteArray &value, quint16 valueLength, quint16 type,
                       const QList<QByteArray> &children = {})
{
    QByteArray b(6, '\0');
    for (const QChar c : key)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    b.append(2, '\0');
    pad4(b);
    b.append(value);
    for (const QByteArray &child : children) {
        pad4(b);
        b.append(child);
    }
    put16(b, 0, quint16(b.size()));
    put16(b, 2, valueLength);
    put16(b, 4, type);
    return b;
}

inline QByteArray text(const QString &value)
{
    QByteArray b;
    for (const QChar c : value)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b.append(2, '\0');
}

inline QByteArray versionBlock(const PeVersion &v)
{
    QList<QByteArray> strings;
    for (const auto &[key, value] : v.texts)
        strings << node(key, text(value), quint16(value.size() + 1), 1);
    const QString table = QString::number(v.language, 16).rightJustified(4, QLatin1Char('0'))
                          + QString::number(v.codePage, 16).rightJustified(4, QLatin1Char('0')).toUpper();
    QList<QByteArray> children{node(QStringLiteral("StringFileInfo"), {}, 0, 1,
                                    {node(table, {}, 0, 1, strings)})};
    if (v.translation) {
        QByteArray pair(4, '\0');
        put16(pair, 0, v.language);
        put16(pair, 2, v.codePage);
        children << node(QStringLiteral("VarFileInfo"), {}, 0, 1,
                         {node(QStringLiteral("Translation"), pair, 4, 0)});
    }
    QByteArray fixed(52, '\0');
    put32(fixed, 0, 0xFEEF04BD);
    return node(QStringLiteral("VS_VERSION_INFO"), fixed, 52, 0, children);
}

// A PE32 file with one section .rsrc at RVA 0x1000, file offset 0x200,
// holding RT_VERSION / 1 / language.
inline QByteArray program(const PeVersion &v)
{
    QByteArray rsrc;
    if (v.resource) {
        const QByteArray block = versionBlock(v);
        // Three directories of one entry each, the data entry, then the block.
        rsrc = QByteArray(16 * 3 + 8 * 3 + 16, '\0');
        auto directory = [&rsrc](qsizetype at, quint32 id, quint32 target) {
            put16(rsrc, at + 14, 1);
            put32(rsrc, at + 16, id);
            put32(rsrc, at + 20, target);
        };
        directory(0, 16, 0x80000000u | 24);
        directory(24, 1, 0x80000000u | 48);
        directory(48, v.language, 72);
        put32(rsrc, 72, 0x1000 + 88);
        put32(rsrc, 76, quint32(block.size()));
        rsrc.append(block);
    }
    pad4(rsrc);
    QByteArray f(0x200, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    put32(f, 0x3C, 0x40);
    f.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const qsizetype coff = 0x44, optional = coff + 20;
    put16(f, coff, 0x14C);
    put16(f, coff + 2, 1);
    put16(f, coff + 16, 224);
    put16(f, optional, 0x10B);
    put32(f, optional + 92, 16);
    if (v.resource) {
        put32(f, optional + 96 + 16, 0x1000);
        put32(f, optional + 96 + 20, quint32(rsrc.size()));
    }
    const qsizetype section = optional + 224;
    f.replace(section, 5, QByteArray(".rsrc"));
    put32(f, section + 8, quint32(rsrc.size()));
    put32(f, section + 12, 0x1000);
    put32(f, section + 16, quint32(rsrc.size()));
    put32(f, section + 20, 0x200);
    return f + rsrc;
}

} // namespace pe

// The nine texts of a program of this system.
inline PeVersion systemProgram(const QString &version, const QString &product = QStringLiteral("澜星医务平台"))
{
    PeVersion v;
    v.texts = {{QStringLiteral("Comments"), QStringLiteral("急诊信息系统")},
               {QStringLiteral("CompanyName"), QStringLiteral("示范软件")},
               {QStringLiteral("FileDescription"), QStringLiteral("安装程序")},
               {QStringLiteral("FileVersion"), version},
               {QStringLiteral("InternalName"), QStringLiteral("setup")},
               {QStringLiteral("LegalCopyright"), QStringLiteral("(C)")},
               {QStringLiteral("OriginalFilename"), QStringLiteral("setup.exe")},
               {QStringLiteral("ProductName"), product},
               {QStringLiteral("ProductVersion"), version}};
    return v;
}

// The store on updatetrans over the main server, the host's program folder
// (with its UPDATE folder) and a release key whose public half is installed.
class UpgradeTest : public SigninTest
{
protected:
    void SetUp() override
    {
        SigninTest::SetUp();
        ASSERT_TRUE(server.runScript(dbFolder() + QStringLiteral("/schema/upgrade.sql")))
            << server.error.text.toStdString();
        connect(host::updatetrans);
        // The administrator, whose group holds the upload window, and a
        // user whose group does not.
        run({"INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0001', '系统管理员')",
             "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0002', '张医生')"});
        keys = programsignature::makeKeyPair();
        configure(keys.publicKey);
        setApplicationEnd([this] { ++ends; });
    }

    void TearDown() override
    {
        SigninTest::TearDown();
        if (host::updatetrans.of_isconnected())
            host::updatetrans.of_disconnect();
        setApplicationEnd([] {});
        host::gb_update = false;
    }

    // The host as configured with that public key (empty: none).
    void configure(const QString &publicKey)
    {
        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        config.systemNumber = QStringLiteral("1");
        config.upgradePublicKey = publicKey;
        QString message;
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
        host::gs_appversion = QStringLiteral("1.0.0");
    }

    QString updateFolder() const { return host::gnv_app.is_apppath + QStringLiteral("/UPDATE"); }

    // Writes the bytes to a file of the test's folder, with its signature
    // beside it unless told otherwise.
    QString writeFile(const QString &name, const QByteArray &bytes, bool signedFile = true)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (signedFile) {
            QFile sig(programsignature::signaturePath(path));
            EXPECT_TRUE(sig.open(QIODevice::WriteOnly));
            sig.write(programsignature::sign(bytes, keys.secretKey).toLatin1());
        }
        return path;
    }

    // A stored row of the store, with its bytes and their signature.
    void storeRow(const QString &group, const QString &name, const QString &version, const QByteArray &bytes,
                  const QString &xtmc = QStringLiteral("澜星医务平台"))
    {
        ASSERT_EQ(host::updatetrans.execute(
                      QStringLiteral("INSERT INTO filetable (xtmc, filegroupid, filename, version, filesize, remark, "
                                     "signature, scrq) VALUES (:a, :b, :c, :d, :e, 'r', :f, SYSDATE)"),
                      {xtmc, group, name, version, qint64(bytes.size()), programsignature::sign(bytes, keys.secretKey)}),
                  0)
            << host::updatetrans.sqlErrText().toStdString();
        ASSERT_EQ(host::updatetrans.updateBlob(QStringLiteral("UPDATEBLOB filetable SET source = :s WHERE xtmc = :a "
                                                              "AND filename = :c AND version = :d"),
                                               {bytes, xtmc, name, version}),
                  0);
        ASSERT_EQ(host::updatetrans.commit(), 0);
    }

    programsignature::KeyPair keys;
    int ends = 0; // how often the application was ended
};

} // namespace zivuz::testing
