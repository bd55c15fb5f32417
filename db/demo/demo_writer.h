#pragma once

#include "db/demo/demo_visit.h"
#include "platform/base/backend.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace demo {

// Writes demo visits into the registration tables through prepared inserts, one
// per table, bound anew for every row. The caller owns the transaction: the
// writer neither commits nor rolls back.
class DemoWriter {
public:
    struct Counts {
        qint64 visits = 0, patients = 0, entries = 0, departures = 0, admissions = 0, traumas = 0;
    };

    // Prepares every insert; fails with the database's error when one does not.
    static std::unique_ptr<DemoWriter> open(backend::Session &session, backend::Error &error);

    bool write(const Visit &visit, backend::Error &error);
    const Counts &counts() const { return m_counts; }

private:
    struct Insert {
        std::unique_ptr<backend::Statement> statement;
        int bound = 0;
    };

    DemoWriter() = default;
    static bool prepare(backend::Session &session, const QString &table, const QStringList &columns,
                        Insert &insert, backend::Error &error);
    static bool run(Insert &insert, const std::vector<backend::Datum> &values, backend::Error &error);

    Insert m_triage, m_patient, m_entry, m_departure, m_admission, m_trauma;
    Counts m_counts;
};

} // namespace demo
