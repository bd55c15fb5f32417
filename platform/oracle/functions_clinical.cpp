// The database's own functions: uf_get_ews (early-warning score), uf_get_yjfj
// (triage grade) and uf_get_age. Their rules are written down, with the reasons,
// in db/schema/functions.md; keep the two in step.

#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace oracle::fn {

namespace {

// One band of a vital sign: values up to `upTo` (inclusive) score `points`.
struct Band
{
    double upTo;
    int points;
};

constexpr double kAbove = 1e300;

constexpr Band kRespiration[] = {{8, 3}, {11, 1}, {20, 0}, {24, 2}, {kAbove, 3}};
constexpr Band kSaturation[] = {{91, 3}, {93, 2}, {95, 1}, {kAbove, 0}};
constexpr Band kTemperature[] = {{35.0, 3}, {36.0, 1}, {38.0, 0}, {39.0, 1}, {kAbove, 2}};
constexpr Band kSystolic[] = {{90, 3}, {100, 2}, {110, 1}, {219, 0}, {kAbove, 3}};
constexpr Band kPulse[] = {{40, 3}, {50, 1}, {90, 0}, {110, 1}, {130, 2}, {kAbove, 3}};

// A vital sign as recorded; a missing or unreadable one is left out of the score
// rather than failing the whole report.
std::optional<double> vital(sqlite3_value *v)
{
    if (kindOf(v) == Kind::Null)
        return std::nullopt;
    Number n;
    if (!toNumber(v, n))
        return std::nullopt;
    return n.toDouble();
}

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
std::optional<double> saturationPercent(sqlite3_value *v)
{
    std::optional<double> s = vital(v);
    if (s && *s <= 1.0)
        *s *= 100.0;
    return s;
}

enum class Consciousness { Alert, Voice, Pain, Unresponsive };

bool contains(const char *text, int size, const char *word)
{
    const int n = int(std::strlen(word));
    for (int i = 0; i + n <= size; ++i)
        if (std::memcmp(text + i, word, size_t(n)) == 0)
            return true;
    return false;
}

// The AVPU level from its letter or its Chinese wording.
std::optional<Consciousness> consciousness(sqlite3_value *v)
{
    const TextArg t(v);
    if (t.isNull())
        return std::nullopt;
    int from = 0;
    while (from < t.size() && t.data()[from] == ' ')
        ++from;
    const char *p = t.data() + from;
    const int n = t.size() - from;
    if (n == 0)
        return std::nullopt;
    const char c = (p[0] >= 'a' && p[0] <= 'z') ? char(p[0] - 32) : p[0];
    if (c == 'A' || contains(p, n, "清醒"))
        return Consciousness::Alert;
    if (c == 'V' || contains(p, n, "声音") || contains(p, n, "语言") || contains(p, n, "嗜睡"))
        return Consciousness::Voice;
    if (c == 'P' || contains(p, n, "疼痛") || contains(p, n, "刺痛") || contains(p, n, "昏睡"))
        return Consciousness::Pain;
    if (c == 'U' || contains(p, n, "无反应") || contains(p, n, "昏迷"))
        return Consciousness::Unresponsive;
    return std::nullopt;
}

struct EarlyWarning
{
    int total = 0;
    int highest = 0;     // the largest single parameter score
    int measured = 0;    // how many parameters were recorded
};

void add(EarlyWarning &ews, std::optional<int> points)
{
    if (!points)
        return;
    ews.total += *points;
    ews.highest = std::max(ews.highest, *points);
    ++ews.measured;
}

EarlyWarning earlyWarning(sqlite3_value *respiration, sqlite3_value *saturation,
                          sqlite3_value *temperature, sqlite3_value *systolic,
                          sqlite3_value *pulse, sqlite3_value *avpu)
{
    EarlyWarning ews;
    add(ews, score(vital(respiration), kRespiration));
    add(ews, score(saturationPercent(saturation), kSaturation));
    if (temperature != nullptr)
        add(ews, score(vital(temperature), kTemperature));
    add(ews, score(vital(systolic), kSystolic));
    add(ews, score(vital(pulse), kPulse));
    if (const auto level = consciousness(avpu))
        add(ews, *level == Consciousness::Alert ? 0 : 3);
    return ews;
}

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu): NULL when nothing was recorded.
void ufGetEws(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const EarlyWarning ews = earlyWarning(argv[0], argv[1], argv[2], argv[3], argv[4], argv[5]);
    if (ews.measured == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, ews.total);
}

// Complaints that make a patient grade Ⅰ whatever was measured.
bool isArrest(sqlite3_value *complaint)
{
    static constexpr const char *kWords[] = {"心跳骤停", "心脏骤停", "呼吸骤停", "心跳呼吸骤停",
                                             "呼吸心跳骤停"};
    const TextArg t(complaint);
    if (t.isNull())
        return false;
    for (const char *w : kWords)
        if (contains(t.data(), t.size(), w))
            return true;
    return false;
}

std::optional<int> glasgow(sqlite3_value *eye, sqlite3_value *verbal, sqlite3_value *motor)
{
    const auto e = vital(eye);
    const auto v = vital(verbal);
    const auto m = vital(motor);
    if (!e || !v || !m)
        return std::nullopt;
    return int(std::lround(*e + *v + *m));
}

// uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m): "Ⅰ级" … "Ⅴ级".
void ufGetYjfj(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static constexpr const char *kGrades[] = {"Ⅰ级", "Ⅱ级", "Ⅲ级", "Ⅳ级", "Ⅴ级"};
    const EarlyWarning ews = earlyWarning(argv[1], argv[2], nullptr, argv[3], argv[4], argv[5]);
    const std::optional<int> gcs = glasgow(argv[6], argv[7], argv[8]);
    const bool arrest = isArrest(argv[0]);
    if (!arrest && ews.measured == 0 && !gcs) {
        sqlite3_result_null(ctx);
        return;
    }
    int grade = 5;
    if (arrest || (gcs && *gcs <= 8) || ews.total >= 7)
        grade = 1;
    else if ((gcs && *gcs <= 12) || ews.total >= 5 || ews.highest >= 3)
        grade = 2;
    else if ((gcs && *gcs <= 14) || ews.total >= 3)
        grade = 3;
    else if (ews.total >= 1)
        grade = 4;
    sqlite3_result_text(ctx, kGrades[grade - 1], -1, SQLITE_STATIC);
}

// uf_get_age(birth, reference, unit): completed years (1), months (2) or days (3)
// at the reference time. NULL when either date is missing or the birth is later.
void ufGetAge(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (kindOf(argv[0]) == Kind::Null || kindOf(argv[1]) == Kind::Null
        || kindOf(argv[2]) == Kind::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTime birth;
    DateTime at;
    if (!toDate(argv[0], birth) || !toDate(argv[1], at)) {
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        return;
    }
    qint64 unit = 0;
    if (!toInteger(argv[2], unit)) {
        resultInvalidNumber(ctx);
        return;
    }
    const qint64 birthDay = daysFromCivil(birth.year, birth.month, birth.day);
    const qint64 atDay = daysFromCivil(at.year, at.month, at.day);
    if (birthDay > atDay) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 months = (qint64(at.year) - birth.year) * 12 + (at.month - birth.month);
    if (at.day < birth.day)
        --months;   // this month's birthday not reached yet
    switch (unit) {
    case 1:
        sqlite3_result_int64(ctx, months / 12);
        return;
    case 2:
        sqlite3_result_int64(ctx, months);
        return;
    case 3:
        sqlite3_result_int64(ctx, atDay - birthDay);
        return;
    default:
        sqlite3_result_null(ctx);
        return;
    }
}

} // namespace

bool registerClinicalFunctions(sqlite3 *db)
{
    return defineFunction(db, "uf_get_ews", 6, ufGetEws)
        && defineFunction(db, "uf_get_yjfj", 9, ufGetYjfj)
        && defineFunction(db, "uf_get_age", 3, ufGetAge);
}

} // namespace oracle::fn
