#pragma once

#include <QList>
#include <QString>

namespace zivuz {

// Where a cell's characters stand in the text its edit mask shows. The mask
// adds characters of its own ("12-34" shows 1234 through "##-##"), so a
// selection in the grid's edit may hold characters the cell does not have,
// and a place in the cell is another place in the edit. The cell's characters
// are taken in their order, each at the next shown character equal to it;
// the shown characters passed over belong to the mask.
class MaskedText
{
public:
    MaskedText(const QString &value, const QString &shown);

    // The cell's characters that a selection of the shown text covers, as the
    // first (from 1) and their number; 0 and 0 when it covers none.
    std::pair<int, int> valueRange(int shownStart, int shownLength) const;
    // The shown characters from the first to the last of the cell's
    // characters valueStart … valueStart + valueLength - 1.
    std::pair<int, int> shownRange(int valueStart, int valueLength) const;

private:
    QList<int> m_shownAt; // for the cell's character k (from 0): its place in the shown text (from 1), 0 when unshown
};

} // namespace zivuz
