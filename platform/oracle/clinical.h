#pragma once

#include <optional>
#include <string_view>

// The clinical rules of the database's own functions uf_get_ews and
// uf_get_yjfj, written down with their reasons in db/schema/functions.md.
// The functions apply them to the columns of a triage row; the demo
// department applies them to the rows it makes, so its nurses' grades can
// agree with the database's.
namespace oracle::clinical {

enum class Consciousness { Alert, Voice, Pain, Unresponsive };

// The signs as the triage table records them; a sign not recorded is empty.
struct Signs
{
    std::optional<double> respiration;   // breaths a minute
    std::optional<double> saturation;    // oxygen saturation, in percent or as a fraction
    std::optional<double> temperature;   // °C; not part of the triage grade
    std::optional<double> systolic;      // mmHg
    std::optional<double> pulse;         // beats a minute
    std::optional<Consciousness> consciousness;
};

struct EarlyWarning
{
    int total = 0;
    int highest = 0;    // the largest single parameter score
    int measured = 0;   // how many parameters were recorded
};

// The early-warning score over the recorded signs, the temperature among
// them only when asked.
EarlyWarning earlyWarning(const Signs &signs, bool withTemperature);

// The triage grade 1 (Ⅰ级) to 5 (Ⅴ级), from a complaint of an arrest, the
// signs and the Glasgow Coma Scale total; empty when there is nothing to
// grade from.
std::optional<int> triageGrade(bool arrest, const Signs &signs, std::optional<int> glasgow);

// The AVPU level from its letter or its Chinese wording (UTF-8); empty for
// any other text.
std::optional<Consciousness> consciousness(std::string_view text);

// Whether the complaint (UTF-8) mentions a cardiac or respiratory arrest.
bool mentionsArrest(std::string_view complaint);

} // namespace oracle::clinical
