/*
 * Turns each visit into one row of the triage table and up to five rows in the tables linked to
 * it. Opening builds and prepares one INSERT per table from the column lists; writing then lays
 * out the values in the same order and binds them by position. The column lists and the value
 * lists in write() must therefore change together. The linked rows carry the triage number, and
 * the counters advance only after an insert has succeeded.
 */
#include "db/demo/demo_writer.h"

namespace demo {

namespace {

using backend::Datum;

// The 39 names here pair one to one with the 39 values of the triage vector in write(). A
// differing count is caught in run(), but two swapped entries of the same kind would go into each
// other's columns unnoticed.
const QStringList kTriageColumns = {
    "jlxh", "djrq", "bah", "jzkh", "brxm", "csrq", "xb", "rysj", "lxdh", "zy", "lxdz",
    "ksdm", "ksmc", "cbzd", "yjfj", "tw", "mb", "ssy", "szy", "xybhd", "hx", "avpu",
    "gcs_e", "gcs_v", "gcs_m", "ttpf", "jzfq", "brqx", "csbz", "rytj", "rytjmx", "djr",
    "hzksdm", "hzksmc", "ghyyxh", "ghjlxh", "ghsj", "jzjlxh", "jzsj"};
const QStringList kPatientColumns = {"jzkh", "bah", "sfzhm"};
const QStringList kEntryColumns = {
    "jlxh", "yjjlxh", "lqsj", "ksdm", "ksmc", "cwh", "lqzd", "lqqx", "csrq",
    "lstd", "jhc", "jtsg", "djr", "djrq"};
const QStringList kDepartureColumns = {
    "jlxh", "yjjlxh", "lqsj", "lqqx", "lqqxmx", "ksmc", "cwh", "zyh", "zytj", "zytjmx",
    "zlyy", "ttpf", "djr", "djrq"};
const QStringList kAdmissionColumns = {"jlxh", "yjjlxh", "mbxh", "djr", "djrq"};
const QStringList kTraumaColumns = {"jlxh", "yjjlxh", "mbxh", "crams", "rts", "gcs", "djr", "djrq"};

// Empty texts and missing times are NULL, as the database keeps them.
Datum text(const QString &s) { return s.isEmpty() ? Datum{} : Datum{s}; }
Datum time(const QDateTime &t) { return t.isValid() ? Datum{t} : Datum{}; }
// An int argument picks the plain overload below, as an integral conversion ranks above building
// an optional. Only the fields declared optional can thus become NULL; a 0 in the others is stored
// as 0.
Datum number(std::optional<qint64> n) { return n ? Datum{*n} : Datum{}; }
Datum number(qint64 n) { return Datum{n}; }

} // namespace

std::unique_ptr<DemoWriter> DemoWriter::open(backend::Session &session, backend::Error &error)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<DemoWriter> w(new DemoWriter);
    // The chain stops at the first insert that cannot be prepared, which leaves that failure in
    // error; the half-filled writer is released on return.
    if (!prepare(session, "jz_jzyjbrdjb", kTriageColumns, w->m_triage, error)
        || !prepare(session, "jz_brjbxxk", kPatientColumns, w->m_patient, error)
        || !prepare(session, "jz_jzlqxxdjb", kEntryColumns, w->m_entry, error)
        || !prepare(session, "jz_jzlqxxdjb0", kDepartureColumns, w->m_departure, error)
        || !prepare(session, "jz_jzrypgdjb", kAdmissionColumns, w->m_admission, error)
        || !prepare(session, "jz_jzcspgdjb", kTraumaColumns, w->m_trauma, error))
        return nullptr;
    return w;
}

bool DemoWriter::prepare(backend::Session &session, const QString &table, const QStringList &columns,
                         Insert &insert, backend::Error &error)
{
    // For the patient table this gives INSERT INTO jz_brjbxxk (jzkh, bah, sfzhm) VALUES (:jzkh,
    // :bah, :sfzhm). Each placeholder is named after its column and stands in the same place.
    QStringList placeholders;
    for (const QString &c : columns)
        placeholders << QLatin1Char(':') + c;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 placeholders.join(QStringLiteral(", ")));
    insert.statement = session.prepare(sql, error);
    insert.bound = int(columns.size());
    // Success needs a clear error as well as a statement, so callers should pass in an error that
    // holds nothing from before.
    return insert.statement != nullptr && error.ok();
}

bool DemoWriter::run(Insert &insert, const std::vector<Datum> &values, backend::Error &error)
{
    // Checked before anything is bound, so a mismatch between a column list and its values is
    // reported with both numbers and no row is written.
    if (int(values.size()) != insert.bound) {
        error = backend::Error{-1, QStringLiteral("%1 values for %2 columns").arg(values.size()).arg(insert.bound)};
        return false;
    }
    backend::Statement &s = *insert.statement;
    // The same statement served the previous row; it has to be reset before it can take new values
    // and run again.
    s.reset();
    for (int i = 0; i < insert.bound; ++i) {
        // Bind positions count from 1, the vector from 0.
        if (!s.bind(i + 1, values[std::size_t(i)])) {
            error = s.error();
            return false;
        }
    }
    if (s.step() == backend::Statement::Step::Failed) {
        error = s.error();
        return false;
    }
    return true;
}

bool DemoWriter::write(const Visit &visit, backend::Error &error)
{
    const TriageRecord &t = visit.triage;
    // The time rysj goes in twice, as the second value for djrq and as the eighth for rysj, so
    // both columns always agree.
    const std::vector<Datum> triage = {
        text(t.jlxh), time(t.rysj), text(t.bah), text(t.jzkh), text(t.brxm), time(t.csrq),
        text(t.xb), time(t.rysj), text(t.lxdh), text(t.zy), text(t.lxdz), text(t.ksdm),
        text(t.ksmc), text(t.cbzd), text(t.yjfj), Datum{t.tw}, number(t.mb), number(t.ssy),
        number(t.szy), Datum{t.xybhd}, number(t.hx), text(t.avpu), number(t.gcsE),
        number(t.gcsV), number(t.gcsM), number(t.ttpf), text(t.jzfq), text(t.brqx),
        number(t.csbz), text(t.rytj), text(t.rytjmx), text(t.djr), text(t.hzksdm),
        text(t.hzksmc), number(t.ghyyxh), number(t.ghjlxh), time(t.ghsj), number(t.jzjlxh),
        time(t.jzsj)};
    // The triage row goes first, as the other rows refer to its number. A failure further down
    // returns with the earlier rows of this visit already inserted and counted, and undoing them
    // is left to the caller's transaction.
    if (!run(m_triage, triage, error))
        return false;
    ++m_counts.visits;

    if (t.inPatientMaster) {
        if (!run(m_patient, {text(t.jzkh), text(t.bah), text(t.sfzhm)}, error))
            return false;
        ++m_counts.patients;
    }

    if (const auto &e = visit.entry) {
        // The entry has its own number in jlxh, and yjjlxh takes the triage number, which ties the
        // two rows together. The birth date is copied from the triage record, and lqsj also fills
        // djrq.
        const std::vector<Datum> entry = {
            number(e->jlxh), text(t.jlxh), time(e->lqsj), text(e->ksdm), text(e->ksmc),
            text(e->cwh), text(e->lqzd), text(e->lqqx), time(t.csrq), number(e->lstd),
            number(e->jhc), number(e->jtsg), text(e->djr), time(e->lqsj)};
        if (!run(m_entry, entry, error))
            return false;
        ++m_counts.entries;
    }
    if (const auto &d = visit.departure) {
        const std::vector<Datum> departure = {
            number(d->jlxh), text(t.jlxh), time(d->lqsj), text(d->lqqx), text(d->lqqxmx),
            text(d->ksmc), text(d->cwh), text(d->zyh), text(d->zytj), text(d->zytjmx),
            text(d->zlyy), number(d->ttpf), text(d->djr), time(d->lqsj)};
        if (!run(m_departure, departure, error))
            return false;
        ++m_counts.departures;
    }
    if (const auto &a = visit.admission) {
        if (!run(m_admission, {number(a->jlxh), text(t.jlxh), number(a->mbxh), text(a->djr),
                               time(a->djrq)}, error))
            return false;
        ++m_counts.admissions;
    }
    if (const auto &a = visit.trauma) {
        if (!run(m_trauma, {number(a->jlxh), text(t.jlxh), number(a->mbxh), number(a->crams),
                            number(a->rts), number(a->gcs), text(a->djr), time(a->djrq)}, error))
            return false;
        ++m_counts.traumas;
    }
    return true;
}

} // namespace demo
