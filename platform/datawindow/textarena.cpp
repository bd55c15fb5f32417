#include "platform/datawindow/textarena.h"

#include <cstring>

namespace dw {

TextArena::Block &TextArena::blockFor(quint32 length)
{
    if (!blocks_.empty()) {
        Block &last = blocks_.back();
        if (last.capacity - last.used >= length)
            return last;
    }
    if (!spare_.empty() && spare_.back().capacity >= length) {
        blocks_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return blocks_.back();
    }
    Block b;
    const quint32 grown = blocks_.empty() ? kFirstBlockChars
                                          : std::min(kBlockChars, blocks_.back().capacity * 2);
    b.capacity = std::max(grown, length);   // a text longer than a block gets one of its own
    b.chars.reset(new char16_t[b.capacity]);
    blocks_.push_back(std::move(b));
    return blocks_.back();
}

quint32 TextArena::add(QStringView text)
{
    const quint32 length = quint32(text.size());
    Block &b = blockFor(length);
    const quint32 offset = b.used;
    std::memcpy(b.chars.get() + offset, text.utf16(), size_t(length) * sizeof(char16_t));
    b.used += length;
    return quint32(blocks_.size() - 1) << kOffsetBits | offset;
}

QStringView TextArena::view(quint32 place, quint32 length) const
{
    const Block &b = blocks_[place >> kOffsetBits];
    return QStringView(b.chars.get() + (place & (kBlockChars - 1)), qsizetype(length));
}

char16_t *TextArena::data(quint32 place)
{
    return blocks_[place >> kOffsetBits].chars.get() + (place & (kBlockChars - 1));
}

void TextArena::clear()
{
    // Kept in reverse, so that the first block is the first to be used again.
    while (!blocks_.empty()) {
        blocks_.back().used = 0;
        spare_.push_back(std::move(blocks_.back()));
        blocks_.pop_back();
    }
}

void TextArena::release()
{
    blocks_.clear();
    spare_.clear();
}

size_t TextArena::memoryBytes() const
{
    size_t n = (blocks_.capacity() + spare_.capacity()) * sizeof(Block);
    for (const auto *list : {&blocks_, &spare_}) {
        for (const Block &b : *list)
            n += size_t(b.capacity) * sizeof(char16_t);
    }
    return n;
}

} // namespace dw
