/*
 * Checks the writer without a database: a recording session accepts its INSERT statements, and
 * each recorded statement files the bound values under their column names. Rows appear in the
 * session's tables when a statement is stepped, so the test can compare them with the writer's
 * counters and follow the links between tables. The statements refer to the session's tables, so
 * the session has to outlive the writer.
 */
#include "db/demo/demo_writer.h"

#include "db/demo/demo_department.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace demo {
namespace {

using backend::Datum;
using Row = QMap<QString, Datum>;
using Tables = QMap<QString, QList<Row>>;

// A session that keeps every inserted row by table and column, so the test can
// see which value went into which column.
class RecordingStatement : public backend::Statement {
public:
    RecordingStatement(QString table, QStringList columns, Tables &tables)
        : m_table(std::move(table)), m_columns(std::move(columns)), m_tables(tables) {}

    QStringList parameterNames() const override { return m_columns; }
    // Binding by name is refused, so a writer that did not bind by position would fail here.
    bool bind(const QString &, const Datum &) override { return false; }
    bool bind(int position, const Datum &v) override
    {
        if (position < 1 || position > m_columns.size())
            return false;
        // Keyed by column name, so the test sees where a value ended up and not just that it was
        // bound.
        m_row[m_columns.at(position - 1)] = v;
        return true;
    }
    Step step() override
    {
        // A column left unbound makes the row too short and the step fails. A name listed twice in
        // the columns fails as well, since the map keeps it once.
        if (m_row.size() != m_columns.size())
            return Step::Failed;
        m_tables[m_table].append(m_row);
        return Step::Done;
    }
    int columnCount() const override { return 0; }
    QString columnName(int) const override { return {}; }
    backend::ColumnKind columnKind(int) const override { return backend::ColumnKind::Text; }
    Datum value(int) const override { return {}; }
    qint64 rowsAffected() const override { return 1; }
    const backend::Error &error() const override { return m_error; }
    // Without clearing, values of the previous row would stay in place and hide a column that was
    // not bound anew.
    void reset() override { m_row.clear(); }

private:
    QString m_table;
    QStringList m_columns;
    Tables &m_tables;
    Row m_row;
    backend::Error m_error;
};

class RecordingSession : public backend::Session {
public:
    std::unique_ptr<backend::Statement> prepare(const QString &sql, backend::Error &) override
    {
        // Accepts only the exact shape that DemoWriter::prepare builds, including the comma and
        // blank that the splits below rely on. Any other text gives a null statement, and opening
        // the writer fails.
        static const QRegularExpression insert(
            QStringLiteral("^INSERT INTO (\\w+) \\(([^)]*)\\) VALUES \\(([^)]*)\\)$"));
        const auto m = insert.match(sql);
        if (!m.hasMatch())
            return nullptr;
        const QStringList columns = m.captured(2).split(QStringLiteral(", "));
        const QStringList values = m.captured(3).split(QStringLiteral(", "));
        // Each placeholder has to be its own column's name after a colon. A missing one reads as
        // an empty string through value() and so does not match either.
        for (int i = 0; i < columns.size(); ++i) {
            if (values.value(i) != QLatin1Char(':') + columns.at(i))
                return nullptr;
        }
        return std::make_unique<RecordingStatement>(m.captured(1), columns, tables);
    }
    bool execute(const QString &, backend::Error &) override { return true; }
    bool commit(backend::Error &) override { return true; }
    bool rollback(backend::Error &) override { return true; }

    Tables tables;
};

TEST(DemoWriter, WritesEachRecordIntoItsTableLinkedByTheTriageNumber)
{
    DemoDepartment::Settings s;
    s.firstDay = QDate(2026, 5, 4);
    s.days = 3;
    s.perDay = 120;
    DemoDepartment department(s);

    RecordingSession session;
    backend::Error error;
    auto writer = DemoWriter::open(session, error);
    ASSERT_TRUE(writer) << error.text.toStdString();
    std::vector<Visit> visits;
    // The department hands out its visits a day at a time until it is at its end; they are kept in
    // one list so that the number written can be compared with the number of rows.
    while (!department.atEnd())
        for (Visit &v : department.nextDay())
            visits.push_back(std::move(v));
    for (const Visit &v : visits)
        ASSERT_TRUE(writer->write(v, error)) << error.text.toStdString();

    const Tables &t = session.tables;
    const DemoWriter::Counts &c = writer->counts();
    EXPECT_EQ(t["jz_jzyjbrdjb"].size(), qsizetype(visits.size()));
    EXPECT_EQ(c.visits, qint64(visits.size()));
    EXPECT_EQ(t["jz_jzlqxxdjb"].size(), c.entries);
    EXPECT_EQ(t["jz_jzlqxxdjb0"].size(), c.departures);
    EXPECT_EQ(t["jz_jzrypgdjb"].size(), c.admissions);
    EXPECT_EQ(t["jz_jzcspgdjb"].size(), c.traumas);
    EXPECT_EQ(t["jz_brjbxxk"].size(), c.patients);
    // At least one departure must exist, or the loop over departures below would check nothing.
    // There may be as many departures as entries but no more, as a patient can still be in the
    // room.
    EXPECT_GT(c.departures, 0);
    EXPECT_LT(c.departures, c.entries + 1);

    QMap<QString, QDateTime> triageTime;
    // std::get throws when the column holds another kind of value, so a NULL number or time fails
    // the test here too. The map collected in this loop is what entries are checked against next.
    for (const Row &r : t["jz_jzyjbrdjb"]) {
        const QString jlxh = std::get<QString>(r["jlxh"]);
        triageTime[jlxh] = std::get<QDateTime>(r["rysj"]);
        EXPECT_EQ(r["djrq"], r["rysj"]);
        EXPECT_TRUE(std::holds_alternative<QString>(r["yjfj"]));
        EXPECT_TRUE(std::holds_alternative<double>(r["xybhd"]));
    }
    QMap<QString, QDateTime> entryTime;
    for (const Row &r : t["jz_jzlqxxdjb"]) {
        const QString yjjlxh = std::get<QString>(r["yjjlxh"]);
        ASSERT_TRUE(triageTime.contains(yjjlxh));
        entryTime[yjjlxh] = std::get<QDateTime>(r["lqsj"]);
        // An entry may share the triage's moment, while a departure further down must be strictly
        // later than its entry.
        EXPECT_GE(entryTime[yjjlxh], triageTime[yjjlxh]);
    }
    for (const Row &r : t["jz_jzlqxxdjb0"]) {
        const QString yjjlxh = std::get<QString>(r["yjjlxh"]);
        ASSERT_TRUE(entryTime.contains(yjjlxh)) << "departure without an entry";
        EXPECT_GT(std::get<QDateTime>(r["lqsj"]), entryTime[yjjlxh]);
    }
    // An empty text goes in as NULL, as the database keeps it.
    int nullConsultations = 0;
    // Datum's monostate stands for NULL. Some visits must have no consultation, and their empty
    // hzksdm has to arrive as NULL and not as an empty string.
    for (const Row &r : t["jz_jzyjbrdjb"])
        nullConsultations += std::holds_alternative<std::monostate>(r["hzksdm"]) ? 1 : 0;
    EXPECT_GT(nullConsultations, 0);
}

} // namespace
} // namespace demo
