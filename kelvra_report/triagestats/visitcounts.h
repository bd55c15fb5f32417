#pragma once

#include <QString>

#include <optional>

namespace triagestats {

// The rows of the visit layout's design select (every registration of the
// period paired with every counted department), counted without the pairing:
// the registrations are first counted per day and department code, and per
// day and consultation text, and only those few counts meet the departments,
// the codes by equality (a department's code is never empty) and the texts by
// the same "|code|" entry test. A pair the design select would group has a
// registration behind it, so no group is left without visits and none needs
// the design's HAVING.
//
// A condition from the filter dialog goes, in its own brackets, into both
// counts of the registrations, where it names their table as the design
// select does; nothing is answered when it would not stay inside them.
std::optional<QString> visitCountsSelect(const std::optional<QString> &condition);

} // namespace triagestats
