/*
 * Finds the version texts inside the bytes of a Windows or Linux program and copies them into a
 * record. The first bytes choose the path: an MZ file is walked from its headers through the
 * section table and resource tree to the version block, an ELF file through its note sections.
 * Positions taken from the file are read through a bounds-checked reader, so a bad offset ends as
 * a failure with a call name and code. A read must succeed before the texts are queried, because
 * the translation it stores names the string table to look in.
 */
#include "zivuz/upgrade/versionblock.h"

#include "platform/host/objects/n_tpn_publicfunction.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace zivuz {

namespace {

// Reads little-endian numbers out of a byte array, failing on any position
// outside it, so that a truncated or hostile file is only ever refused.
class Bytes
{
public:
    // Keeps a reference, not a copy, so the array must outlive this reader.
    explicit Bytes(const QByteArray &data) : m_data(data) {}

    std::optional<quint16> u16(qint64 at) const { return number<quint16>(at); }
    std::optional<quint32> u32(qint64 at) const { return number<quint32>(at); }
    std::optional<quint64> u64(qint64 at) const { return number<quint64>(at); }
    bool holds(qint64 at, qint64 length) const
    {
        // Compares by subtraction, because at + length could overflow for numbers taken from the
        // file. A length of 0 exactly at the end is still held.
        return at >= 0 && length >= 0 && at <= m_data.size() && length <= m_data.size() - at;
    }
    QByteArray mid(qint64 at, qint64 length) const { return m_data.mid(at, length); }

private:
    template <class T>
    std::optional<T> number(qint64 at) const
    {
        if (!holds(at, sizeof(T)))
            return std::nullopt;
        return qFromLittleEndian<T>(m_data.constData() + at);
    }

    const QByteArray &m_data;
};

constexpr quint32 kResourceVersion = 16; // RT_VERSION
constexpr int kResourceDirectory = 2;    // the data directory of the resources
constexpr quint32 kSubdirectory = 0x80000000u;
constexpr quint32 kSectionNote = 7;      // SHT_NOTE
const QByteArray kNoteOwner = QByteArrayLiteral("EDIS");
constexpr quint32 kNoteVersion = 1;

struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

// The file position of a relative virtual address.
std::optional<qint64> fileOffset(const QList<Section> &sections, quint32 rva)
{
    for (const Section &s : sections) {
        const quint32 size = qMax(s.virtualSize, s.rawSize);
        // The first comparison keeps the unsigned subtraction from wrapping. An address past the
        // raw data exists only in memory and has no file position. With a section at 0x1000 stored
        // at 0x200, address 0x1058 gives 0x258.
        if (rva >= s.virtualAddress && rva - s.virtualAddress < size && rva - s.virtualAddress < s.rawSize)
            return qint64(s.rawOffset) + (rva - s.virtualAddress);
    }
    return std::nullopt;
}

// The first entry of a resource directory (with the id, when one is asked
// for): its OffsetToData.
std::optional<quint32> directoryEntry(const Bytes &file, qint64 base, qint64 directory, std::optional<quint32> id)
{
    // The 16-byte directory header ends with two counts, named entries and then id entries. The
    // entries follow in that order, 8 bytes each.
    const auto named = file.u16(base + directory + 12);
    const auto ids = file.u16(base + directory + 14);
    if (!named || !ids)
        return std::nullopt;
    const int count = *named + *ids;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = base + directory + 16 + qint64(i) * 8;
        const auto name = file.u32(entry);
        const auto target = file.u32(entry + 4);
        if (!name || !target)
            return std::nullopt;
        // Named entries come first and hold a string offset where the id would be, so an id is
        // compared only from index *named on.
        if (!id || (i >= *named && *name == *id))
            return *target;
    }
    return std::nullopt;
}

// The version resource of a PE file, as GetFileVersionInfo copies it.
std::optional<QByteArray> versionResource(const Bytes &file)
{
    // The field at 0x3C gives the position of the PE signature. A position past the end yields an
    // empty slice, which fails the comparison.
    const auto peAt = file.u32(0x3C);
    if (!peAt || file.mid(*peAt, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    const qint64 coff = qint64(*peAt) + 4;
    const auto sectionCount = file.u16(coff + 2);
    const auto optionalSize = file.u16(coff + 16);
    const qint64 optional = coff + 20;
    const auto magic = file.u16(optional);
    if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B))
        return std::nullopt;
    // The data directories start at 96 in a PE32 optional header (0x10B) and at 112 in a PE32+ one
    // (0x20B). Their count is the four bytes just before them.
    const qint64 directories = optional + (*magic == 0x10B ? 96 : 112);
    const auto directoryCount = file.u32(directories - 4);
    if (!directoryCount || *directoryCount <= kResourceDirectory)
        return std::nullopt;
    const auto resourceRva = file.u32(directories + kResourceDirectory * 8);
    if (!resourceRva || *resourceRva == 0)
        return std::nullopt;

    QList<Section> sections;
    // The section table starts after the optional header's stated size, not after a fixed one,
    // with 40 bytes for each section.
    const qint64 table = optional + *optionalSize;
    for (int i = 0; i < *sectionCount; ++i) {
        const qint64 at = table + qint64(i) * 40;
        const auto vsize = file.u32(at + 8), vaddr = file.u32(at + 12), rsize = file.u32(at + 16),
                   roff = file.u32(at + 20);
        if (!vsize || !vaddr || !rsize || !roff)
            return std::nullopt;
        sections.append({*vaddr, *vsize, *rsize, *roff});
    }
    const auto base = fileOffset(sections, *resourceRva);
    if (!base)
        return std::nullopt;

    // Type RT_VERSION, then its first name and its first language.
    std::optional<quint32> entry = directoryEntry(file, *base, 0, kResourceVersion);
    // The high bit marks an offset to a further directory, and it is masked off before use.
    // Offsets in the tree count from the resource base. For example, 0x80000018 leads to the
    // directory at 24, 0x80000030 from there to the one at 48, and a plain 72 is the data entry.
    for (int level = 0; level < 2 && entry && (*entry & kSubdirectory); ++level)
        entry = directoryEntry(file, *base, *entry & ~kSubdirectory, std::nullopt);
    if (!entry || (*entry & kSubdirectory))
        return std::nullopt;
    // Unlike the tree's offsets, the data entry holds a relative virtual address, so it has to go
    // through the section table again.
    const auto dataRva = file.u32(*base + *entry);
    const auto dataSize = file.u32(*base + *entry + 4);
    if (!dataRva || !dataSize)
        return std::nullopt;
    const auto data = fileOffset(sections, *dataRva);
    if (!data || !file.holds(*data, *dataSize))
        return std::nullopt;
    return file.mid(*data, *dataSize);
}

// One node of the version block: wLength, wValueLength, wType, the key in
// UTF-16 up to its zero, the value and the children, each on a 4-byte bound.
struct Node
{
    QString key;
    qint64 valueAt = 0;
    qint64 valueLength = 0; // bytes
    qint64 childrenAt = 0;
    qint64 end = 0;
};

// Rounds up to a multiple of four: 38 gives 40, and 40 stays 40.
qint64 aligned(qint64 at)
{
    return (at + 3) & ~qint64(3);
}

// Reads the node at a position of the block, which must end within limit, the end of its parent.
// For the root, the 6-byte header and the 32 bytes of "VS_VERSION_INFO" with its zero end at 38,
// so the value starts at 40; with 52 bytes of value the children start at 92.
std::optional<Node> nodeAt(const Bytes &block, qint64 at, qint64 limit)
{
    const auto length = block.u16(at), valueLength = block.u16(at + 2), type = block.u16(at + 4);
    if (!length || !valueLength || !type || *length < 6 || at + *length > limit)
        return std::nullopt;
    Node node;
    node.end = at + *length;
    qint64 pos = at + 6;
    for (;;) {
        const auto unit = block.u16(pos);
        // A key without its zero inside the node would otherwise run on into the next one.
        if (!unit || pos + 2 > node.end)
            return std::nullopt;
        pos += 2;
        if (*unit == 0)
            break;
        node.key += QChar(*unit);
    }
    node.valueAt = aligned(pos);
    // A text value counts its length in UTF-16 units, a binary one in bytes.
    node.valueLength = qMin<qint64>(*type == 1 ? qint64(*valueLength) * 2 : *valueLength,
                                    qMax<qint64>(0, node.end - node.valueAt));
    node.childrenAt = aligned(node.valueAt + node.valueLength);
    return node;
}

} // namespace

// The order here must match kVersionKeys, since one index picks both key and field. The index is
// not checked: callers keep it from 0 to 8.
QString &versionField(st_fileversion &version, int index)
{
    QString *fields[] = {&version.comments,       &version.companyname,      &version.filedescription,
                         &version.fileversion,    &version.internalname,     &version.legalcopyright,
                         &version.originalfilename, &version.productname,   &version.productversion};
    return *fields[index];
}

// Returns false so that a failing step can record its cause and leave in one statement.
bool VersionBlock::fail(const char *call, quint32 code)
{
    m_failure = {QString::fromLatin1(call), code};
    return false;
}

bool VersionBlock::readFile(const QString &path)
{
    QFile file(path);
    // Whatever keeps the file from opening is reported as kFileNotFound.
    if (!file.open(QIODevice::ReadOnly))
        return fail("GetFileVersionInfoSize", kFileNotFound);
    // A program may be large: its bytes are looked at where they lie.
    const qint64 size = file.size();
    // An empty file is not mapped, and a mapping can fail; both fall back to reading the bytes,
    // and empty bytes then end as kBadFormat.
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return read(file.readAll());
    return read(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size)));
}

bool VersionBlock::read(const QByteArray &bytes)
{
    // Results of an earlier read are dropped first, since queryText prefers the ELF texts whenever
    // there are any.
    m_block.clear();
    m_elfTexts.clear();
    m_translation = 0;
    if (bytes.startsWith("MZ"))
        return readPortable(bytes);
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x escape.
    if (bytes.startsWith("\x7f" "ELF"))
        return readElf(bytes);
    return fail("GetFileVersionInfoSize", kBadFormat);
}

bool VersionBlock::readPortable(const QByteArray &bytes)
{
    const std::optional<QByteArray> block = versionResource(Bytes(bytes));
    // The root node is checked before the block is kept. Damage anywhere in the PE headers is thus
    // reported as a missing resource, not as a bad format.
    if (!block || !nodeAt(Bytes(*block), 0, block->size()))
        return fail("GetFileVersionInfoSize", kNoVersionResource);
    m_block = *block;
    QByteArray translation;
    if (!query(QStringLiteral("\\VarFileInfo\\Translation"), translation) || translation.size() < 4)
        return fail("VerQueryValue", kNoVersionResource);
    // The first pair is language, then code page, both little-endian: the bytes 04 08 B0 04 give
    // 0x04B00804.
    m_translation = qFromLittleEndian<qint32>(translation.constData());
    return true;
}

// Our note: a section of notes with the owner "EDIS" and the type 1, whose
// description is the nine texts in the record's order, each ended by a zero.
bool VersionBlock::readElf(const QByteArray &bytes)
{
    const Bytes file(bytes);
    // Byte 4 is the ELF class, where 2 means 64-bit. It decides the position and width of the
    // header fields read below.
    const bool wide = bytes.size() > 4 && bytes[4] == 2;
    if (bytes.size() < 6 || bytes[5] != 1) // little-endian programs only
        return fail("GetFileVersionInfoSize", kBadFormat);
    const auto sectionsAt = wide ? file.u64(0x28) : std::optional<quint64>(file.u32(0x20).value_or(0));
    const auto entrySize = file.u16(wide ? 0x3A : 0x2E);
    const auto count = file.u16(wide ? 0x3C : 0x30);
    if (!sectionsAt || !entrySize || !count)
        return fail("GetFileVersionInfoSize", kBadFormat);
    for (int i = 0; i < *count; ++i) {
        const qint64 header = qint64(*sectionsAt) + qint64(i) * *entrySize;
        const auto type = file.u32(header + 4);
        const auto offset = wide ? file.u64(header + 0x18) : std::optional<quint64>(file.u32(header + 0x10).value_or(0));
        const auto size = wide ? file.u64(header + 0x20) : std::optional<quint64>(file.u32(header + 0x14).value_or(0));
        // A section that is unreadable or holds no notes is passed over, so it does not hide a
        // later one with the note.
        if (!type || !offset || !size || *type != kSectionNote || !file.holds(qint64(*offset), qint64(*size)))
            continue;
        for (qint64 at = qint64(*offset); at + 12 <= qint64(*offset + *size);) {
            // The loop condition leaves twelve bytes inside a section the file holds, so these
            // three reads have a value.
            const quint32 nameSize = *file.u32(at), descSize = *file.u32(at + 4), noteType = *file.u32(at + 8);
            const qint64 nameAt = at + 12, descAt = aligned(nameAt + nameSize);
            if (!file.holds(descAt, descSize))
                break;
            // The name size counts the closing zero, so the owner takes 5 bytes and the
            // description starts 20 bytes after an aligned note.
            if (noteType == kNoteVersion && file.mid(nameAt, nameSize) == kNoteOwner + '\0') {
                // Nine texts, each ended by a zero, split into ten pieces, the last one empty; the
                // loop takes the first nine.
                const QList<QByteArray> texts = file.mid(descAt, descSize).split('\0');
                for (qsizetype t = 0; t < qsizetype(std::size(kVersionKeys)) && t < texts.size(); ++t)
                    m_elfTexts << QString::fromUtf8(texts[t]);
                if (m_elfTexts.size() == qsizetype(std::size(kVersionKeys)))
                    return true;
                // A partial list would make queryText answer from it, so it is emptied before the
                // search goes on.
                m_elfTexts.clear();
            }
            at = aligned(descAt + descSize);
        }
    }
    return fail("GetFileVersionInfoSize", kNoVersionResource);
}

bool VersionBlock::query(const QString &subBlock, QByteArray &value) const
{
    const Bytes block(m_block);
    std::optional<Node> node = nodeAt(block, 0, m_block.size());
    for (const QString &key : subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!node)
            return false;
        std::optional<Node> found;
        // Siblings are walked until the first match, so of two equal keys the earlier one counts.
        // A malformed child ends the walk, because its length is needed to find the next.
        for (qint64 at = node->childrenAt; at < node->end && !found;) {
            const std::optional<Node> child = nodeAt(block, at, node->end);
            if (!child)
                break;
            if (child->key.compare(key, Qt::CaseInsensitive) == 0)
                found = child;
            at = aligned(child->end);
        }
        node = found;
    }
    if (!node)
        return false;
    value = m_block.mid(node->valueAt, node->valueLength);
    return true;
}

bool VersionBlock::queryText(const QString &subBlock, QString &text) const
{
    if (!m_elfTexts.isEmpty()) {
        // The note has no tables, so only the last part of the path counts. That is why a
        // translation of 0, as an ELF file leaves it, still finds its texts.
        const QString key = subBlock.section(QLatin1Char('\\'), -1);
        for (qsizetype i = 0; i < m_elfTexts.size(); ++i) {
            if (key.compare(QLatin1String(kVersionKeys[i]), Qt::CaseInsensitive) == 0) {
                text = m_elfTexts[i].trimmed();
                return true;
            }
        }
        return false;
    }
    QByteArray value;
    if (!query(subBlock, value))
        return false;
    QString decoded = QString::fromUtf16(reinterpret_cast<const char16_t *>(value.constData()), value.size() / 2);
    // The value's length may include the closing zero, which would otherwise stay in the text and
    // keep trimmed() from reaching blanks before it.
    const qsizetype zero = decoded.indexOf(QChar(0));
    if (zero >= 0)
        decoded.truncate(zero);
    text = decoded.trimmed();
    return true;
}

QString translationName(qint32 translation)
{
    const host::n_tpn_publicfunction inv_function;
    // Padding to eight digits keeps the halves in place: 0x00000804 becomes "00000804" and then
    // "08040000". Without it a code page of 0 would leave too few digits.
    const QString ls_hex = inv_function.uf_convertnumsys(translation, 16).rightJustified(8, QLatin1Char('0'));
    return ls_hex.right(4) + ls_hex.left(4);
}

bool readFileVersion(const QString &path, st_fileversion &version, VersionBlock::Failure &failure)
{
    VersionBlock block;
    if (!block.readFile(path)) {
        failure = block.failure();
        return false;
    }
    const QString ls_table = QStringLiteral("\\StringFileInfo\\") + translationName(block.translation()) + QLatin1Char('\\');
    for (int i = 0; i < int(std::size(kVersionKeys)); ++i) {
        QString text;
        // A missing text does not make the read fail; only a file without a usable block does.
        versionField(version, i) = block.queryText(ls_table + QLatin1String(kVersionKeys[i]), text) ? text : kVersionMissing;
    }
    return true;
}

} // namespace zivuz
