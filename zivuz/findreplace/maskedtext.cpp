/*
 * Matches both texts once, in the constructor; the two range functions only read the resulting
 * places.
 */
#include "zivuz/findreplace/maskedtext.h"

namespace zivuz {

MaskedText::MaskedText(const QString &value, const QString &shown)
{
    m_shownAt.fill(0, value.size());
    qsizetype next = 0;
    // 1234 shown as "12-34" gets the places 1, 2, 4 and 5.
    for (qsizetype i = 0; i < shown.size() && next < value.size(); ++i) {
        if (shown[i] == value[next])
            m_shownAt[next++] = int(i + 1);
    }
}

// Selecting "2-3" there, start 2 and length 3, covers places 2 to 4 and gives {2, 2}.
std::pair<int, int> MaskedText::valueRange(int shownStart, int shownLength) const
{
    const int last = shownStart + shownLength - 1;
    int first = 0;
    int count = 0;
    for (qsizetype k = 0; k < m_shownAt.size(); ++k) {
        const int at = m_shownAt[k];
        if (at < shownStart || at > last)
            continue;
        if (first == 0)
            first = int(k + 1);
        ++count;
    }
    return {first, count};
}

// The way back: {2, 2} gives {2, 3}, mask character included.
std::pair<int, int> MaskedText::shownRange(int valueStart, int valueLength) const
{
    if (valueStart < 1 || valueLength < 1 || valueStart + valueLength - 1 > m_shownAt.size())
        return {0, 0};
    const int first = m_shownAt[valueStart - 1];
    const int last = m_shownAt[valueStart + valueLength - 2];
    if (first == 0 || last == 0)
        return {0, 0};
    return {first, last - first + 1};
}

} // namespace zivuz
