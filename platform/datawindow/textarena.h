#pragma once

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringView>

#include <memory>
#include <vector>

namespace dw {

// The characters of a column's texts, kept in blocks that are never moved: a
// text added stays where it is, so a large retrieve copies each character once
// and does not zero or reallocate memory as it grows. Blocks start small and
// grow to 64K characters; a longer text gets a block of its own. Cleared
// blocks are kept for the next texts, so retrieving again reuses the memory.
class TextArena
{
public:
    // Stores a copy of the text; answers where it is.
    quint32 add(QStringView text);
    // Stores UTF-8 text as UTF-16, decoded straight into the block; answers
    // where it is and sets its length.
    quint32 addUtf8(QByteArrayView utf8, quint32 &length);
    QStringView view(quint32 place, quint32 length) const;

    // Forgets every text, keeping the blocks; release() gives them back too.
    void clear();
    void release();
    // Gives back the cleared blocks no text uses.
    void dropSpare() { spare_.clear(); spare_.shrink_to_fit(); }
    size_t memoryBytes() const;

private:
    static constexpr int kOffsetBits = 16;
    static constexpr quint32 kBlockChars = 1u << kOffsetBits;
    static constexpr quint32 kFirstBlockChars = 256;

    struct Block
    {
        std::unique_ptr<char16_t[]> chars;
        quint32 capacity = 0;
        quint32 used = 0;
    };
    std::vector<Block> blocks_;
    std::vector<Block> spare_;   // cleared blocks, the next to use last
    QStringDecoder utf8_{QStringDecoder::Utf8};

    Block &blockFor(quint32 length);
};

} // namespace dw
