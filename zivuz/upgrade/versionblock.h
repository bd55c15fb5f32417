#pragma once

#include "zivuz/upgrade/st_fileversion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zivuz {

// Reads the version block of a program file's bytes: the version resource of
// a Windows program (VS_VERSIONINFO, its translation table and the string
// table of the first translation), or, for our own Linux programs, the note
// that the build embeds into them with the same nine texts. The block is
// queried as the system's Windows calls query it, and a failure names the
// call that failed and the error code it would have left.
class VersionBlock
{
public:
    // The step that failed, as the upload reports it, and its error code.
    struct Failure
    {
        QString call;  // "GetFileVersionInfoSize", "VerQueryValue"
        quint32 code = 0;
    };

    // The error codes a failed step leaves (the system's own numbers).
    static constexpr quint32 kFileNotFound = 2;
    static constexpr quint32 kBadFormat = 193;
    static constexpr quint32 kNoVersionResource = 1813;

    // The block of the file's bytes; false with the failure when the bytes
    // are no program file or hold no version block.
    bool read(const QByteArray &bytes);
    // The block of the file at the path.
    bool readFile(const QString &path);

    const Failure &failure() const { return m_failure; }

    // The first entry of the translation table: the language in the low 16
    // bits, the code page in the high 16 (st_lang_charset_string).
    qint32 translation() const { return m_translation; }

    // The value at a sub-block path ("\VarFileInfo\Translation",
    // "\StringFileInfo\080404B0\ProductName"), keys matched without regard to
    // case; false when the block has no such value.
    bool query(const QString &subBlock, QByteArray &value) const;
    // A text of the string table, trimmed of blanks; false when it is not there.
    bool queryText(const QString &subBlock, QString &text) const;

private:
    bool fail(const char *call, quint32 code);
    bool readPortable(const QByteArray &bytes);
    bool readElf(const QByteArray &bytes);

    Failure m_failure;
    QByteArray m_block;     // a Windows version resource as it is stored
    QStringList m_elfTexts; // or the nine texts of our own note
    qint32 m_translation = 0;
};

// The translation name of a translation number: the language, then the code
// page, four hexadecimal digits each (0x04B00804 gives "080404B0").
QString translationName(qint32 translation);

// Reads the nine texts of the file's version block: true with the record
// filled (a text the block lacks as "错误"), false with the failure.
bool readFileVersion(const QString &path, st_fileversion &version, VersionBlock::Failure &failure);

} // namespace zivuz
