// The database's own functions: uf_get_ews (early-warning score), uf_get_yjfj
// (triage grade) and uf_get_age. Their rules are written down, with the reasons,
// in db/schema/functions.md; keep the two in step. The rules of the first two
// live in clinical.cpp; here they meet the columns of a triage row.

#include "platform/oracle/clinical.h"
#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace oracle::fn {

namespace {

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

std::string_view text(const TextArg &t)
{
    return t.isNull() ? std::string_view() : std::string_view(t.data(), size_t(t.size()));
}

clinical::Signs signs(sqlite3_value *respiration, sqlite3_value *saturation, sqlite3_value *temperature,
                      sqlite3_value *systolic, sqlite3_value *pulse, sqlite3_value *avpu)
{
    clinical::Signs s;
    s.respiration = vital(respiration);
    s.saturation = vital(saturation);
    if (temperature != nullptr)
        s.temperature = vital(temperature);
    s.systolic = vital(systolic);
    s.pulse = vital(pulse);
    s.consciousness = clinical::consciousness(text(TextArg(avpu)));
    return s;
}

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu): NULL when nothing was recorded.
void ufGetEws(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const clinical::EarlyWarning ews =
        clinical::earlyWarning(signs(argv[0], argv[1], argv[2], argv[3], argv[4], argv[5]), true);
    if (ews.measured == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, ews.total);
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
    const std::optional<int> grade =
        clinical::triageGrade(clinical::mentionsArrest(text(TextArg(argv[0]))),
                              signs(argv[1], argv[2], nullptr, argv[3], argv[4], argv[5]),
                              glasgow(argv[6], argv[7], argv[8]));
    if (!grade)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, kGrades[*grade - 1], -1, SQLITE_STATIC);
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
