/*
 * Scores recorded vital signs by band tables, sums the points into an EarlyWarning, and derives
 * the triage grade from that sum together with the Glasgow total and the arrest flag. The text
 * readers turn wording into the level and the flag that the scoring takes. An unrecorded sign
 * stays an empty optional throughout, so it adds no points and is not mistaken for a normal one.
 */
#include "platform/oracle/clinical.h"

#include <algorithm>

namespace oracle::clinical {

namespace {

// One band of a vital sign: values up to `upTo` (inclusive) score `points`.
struct Band
{
    double upTo;
    int points;
};

constexpr double kAbove = 1e300;

// score() takes the first band that fits, so each table must ascend by upTo. A respiration of 21
// passes 8, 11 and 20 and stops at 24, for 2 points.
constexpr Band kRespiration[] = {{8, 3}, {11, 1}, {20, 0}, {24, 2}, {kAbove, 3}};
constexpr Band kSaturation[] = {{91, 3}, {93, 2}, {95, 1}, {kAbove, 0}};
constexpr Band kTemperature[] = {{35.0, 3}, {36.0, 1}, {38.0, 0}, {39.0, 1}, {kAbove, 2}};
constexpr Band kSystolic[] = {{90, 3}, {100, 2}, {110, 1}, {219, 0}, {kAbove, 3}};
constexpr Band kPulse[] = {{40, 3}, {50, 1}, {90, 0}, {110, 1}, {130, 2}, {kAbove, 3}};

template<size_t N>
std::optional<int> score(std::optional<double> value, const Band (&bands)[N])
{
    if (!value)
        return std::nullopt;
    for (const Band &b : bands)
        if (*value <= b.upTo)
            return b.points;
    return bands[N - 1].points;
}

// Saturation is recorded either in percent (96) or as a fraction (0.96).
std::optional<double> inPercent(std::optional<double> saturation)
{
    // Exactly 1.0 counts as a fraction and becomes 100; 0.96 becomes 96 and scores 0, where
    // unscaled it would fall in the lowest band for 3.
    if (saturation && *saturation <= 1.0)
        return *saturation * 100.0;
    return saturation;
}

void add(EarlyWarning &ews, std::optional<int> points)
{
    if (!points)
        return;
    ews.total += *points;
    ews.highest = std::max(ews.highest, *points);
    // A score of 0 counts too, which lets triageGrade() tell normal signs from none recorded.
    ++ews.measured;
}

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

} // namespace

EarlyWarning earlyWarning(const Signs &signs, bool withTemperature)
{
    EarlyWarning ews;
    add(ews, score(signs.respiration, kRespiration));
    add(ews, score(inPercent(signs.saturation), kSaturation));
    if (withTemperature)
        add(ews, score(signs.temperature, kTemperature));
    add(ews, score(signs.systolic, kSystolic));
    add(ews, score(signs.pulse, kPulse));
    if (signs.consciousness)
        add(ews, *signs.consciousness == Consciousness::Alert ? 0 : 3);
    return ews;
}

std::optional<int> triageGrade(bool arrest, const Signs &signs, std::optional<int> glasgow)
{
    const EarlyWarning ews = earlyWarning(signs, false);
    if (!arrest && ews.measured == 0 && !glasgow)
        return std::nullopt;
    // Grades are tested from the most urgent down and the first hit wins. A lone respiration of 26
    // gives total 3 and highest 3, so it is grade 2 before the total could make it 3.
    if (arrest || (glasgow && *glasgow <= 8) || ews.total >= 7)
        return 1;
    if ((glasgow && *glasgow <= 12) || ews.total >= 5 || ews.highest >= 3)
        return 2;
    if ((glasgow && *glasgow <= 14) || ews.total >= 3)
        return 3;
    if (ews.total >= 1)
        return 4;
    return 5;
}

std::optional<Consciousness> consciousness(std::string_view text)
{
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos)
        return std::nullopt;
    const std::string_view p = text.substr(from);
    // p begins at a non-space character, so p[0] exists.
    const char c = (p[0] >= 'a' && p[0] <= 'z') ? char(p[0] - 32) : p[0];
    if (c == 'A' || contains(p, "清醒"))
        return Consciousness::Alert;
    if (c == 'V' || contains(p, "声音") || contains(p, "语言") || contains(p, "嗜睡"))
        return Consciousness::Voice;
    if (c == 'P' || contains(p, "疼痛") || contains(p, "刺痛") || contains(p, "昏睡"))
        return Consciousness::Pain;
    if (c == 'U' || contains(p, "无反应") || contains(p, "昏迷"))
        return Consciousness::Unresponsive;
    return std::nullopt;
}

bool mentionsArrest(std::string_view complaint)
{
    static constexpr std::string_view kWords[] = {"心跳骤停", "心脏骤停", "呼吸骤停", "心跳呼吸骤停", "呼吸心跳骤停"};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [complaint](std::string_view w) { return contains(complaint, w); });
}

} // namespace oracle::clinical
