#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace demo {

// One emergency visit of the demo department as the registration tables hold
// it: the triage registration, and for the sicker share a room entry, its
// departure (absent while the patient is still in the room) and assessments.
// Numbers that the tables keep as NULL are std::nullopt.

struct TriageRecord {
    QString jlxh;
    QDateTime rysj;
    QString jzkh, bah, brxm, xb, lxdh, zy, lxdz;
    QDateTime csrq;
    QString ksdm, ksmc;
    QString cbzd;
    QString yjfj;                       // "Ⅰ级" … "Ⅴ级"
    double tw = 0;                      // -1 when too low to read ("不升")
    int mb = 0, ssy = 0, szy = 0, hx = 0;
    double xybhd = 0;                   // a fraction, 0.97
    QString avpu;
    int gcsE = 4, gcsV = 5, gcsM = 6;
    int ttpf = 0;
    QString jzfq, brqx, rytj, rytjmx;
    int csbz = 0;                       // trauma
    QString hzksdm, hzksmc;             // "|code|code|", "|name|name|"
    std::optional<qint64> ghyyxh, ghjlxh, jzjlxh;
    QDateTime ghsj, jzsj;
    QString djr;
    QString sfzhm;                      // for the patient master
    bool inPatientMaster = true;
};

struct RoomEntry {
    qint64 jlxh = 0;
    QDateTime lqsj;
    QString ksdm, ksmc, cwh, lqzd, lqqx;
    int lstd = 0, jhc = 0, jtsg = 0;    // green channel, 120 ambulance, traffic accident
    QString djr;
};

struct Departure {
    qint64 jlxh = 0;
    QDateTime lqsj;
    QString lqqx, lqqxmx, ksmc, cwh, zyh, zytj, zytjmx, zlyy;
    int ttpf = 0;
    QString djr;
};

struct Assessment {
    qint64 jlxh = 0;
    QDateTime djrq;
    int mbxh = 1;
    int crams = 0, rts = 0, gcs = 0;    // trauma assessments only
    QString djr;
};

struct Visit {
    TriageRecord triage;
    std::optional<RoomEntry> entry;
    std::optional<Departure> departure;
    std::optional<Assessment> admission;   // jz_jzrypgdjb
    std::optional<Assessment> trauma;      // jz_jzcspgdjb
};

} // namespace demo
