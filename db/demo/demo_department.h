#pragma once

#include "db/demo/demo_random.h"
#include "db/demo/demo_visit.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace demo {

// Makes up the visits of a plausible emergency centre, day by day, the same
// visits for the same settings: arrivals follow the hour of day and the weekday,
// grades Ⅰ-Ⅴ come in the shares of a busy department, the sicker share enters
// the resuscitation and observation rooms, and stays last from an hour to some
// days. Nothing happens after `now`: a departure that would lie later is left
// out, so those patients are still in the rooms.
// The grade the database computes for a triage record (uf_get_yjfj): 1 for
// Ⅰ级 to 5 for Ⅴ级, empty when nothing was recorded to grade from.
std::optional<int> computedGrade(const TriageRecord &t);

class DemoDepartment {
public:
    struct Settings {
        QDate firstDay;
        int days = 400;
        int perDay = 300;           // mean visits a day over a week
        quint64 seed = 20260101;
        QDateTime now;              // naive wall clock; the end of the last day when invalid
    };

    explicit DemoDepartment(const Settings &settings);

    // The visits of the next day, in triage order; empty after the last day.
    std::vector<Visit> nextDay();
    QDate nextDate() const { return m_day; }
    bool atEnd() const;

    // The planned number of visits on a day: the mean a day shaped by weekday.
    int visitsOn(const QDate &day) const;

private:
    Visit makeVisit(const QDateTime &arrival, int sequence);
    void makePatient(TriageRecord &t);
    int makeComplaint(TriageRecord &t);
    void makeVitals(TriageRecord &t, int grade);
    int makeTriage(TriageRecord &t);
    void makeRegistration(TriageRecord &t);
    void makeConsultation(TriageRecord &t, int grade);
    void makeArrivalRoute(TriageRecord &t, int grade, int category);
    void makeRoomStay(Visit &v, int grade, int category);
    std::optional<Assessment> makeAdmissionAssessment(const RoomEntry &e);
    std::optional<Assessment> makeTraumaAssessment(const TriageRecord &t, int grade);
    RoomEntry makeEntry(const TriageRecord &t, int grade, int category);
    std::optional<Departure> makeDeparture(const RoomEntry &e, int grade);
    QDateTime arrivalTime(const QDate &day);

    Settings m_settings;
    QDateTime m_now;
    DemoRandom m_random;
    QDate m_day;
    qint64 m_entryNumber = 0;
    qint64 m_departureNumber = 0;
    qint64 m_admissionNumber = 0;
    qint64 m_traumaNumber = 0;
    qint64 m_registrationNumber = 0;
};

} // namespace demo
