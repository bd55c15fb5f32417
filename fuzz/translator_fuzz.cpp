// The translator under hostile statements, reached the way orasql reaches it:
// a session on a server file prepares the text, steps its rows and reads every
// value; the harness also binds each parameter, cycling through the kinds of
// value, and rolls back. A crash, a sanitizer report or a hang is a finding;
// an Oracle error is an answer. A statement that changed the file for good
// (DDL, a sequence, the clock) leaves the next input a fresh copy of it.

#include "platform/oracle/server.h"
#include "platform/oracle/session.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace oracle;

// Steps of SQLite's machine one input may take, in thousands, before it is
// interrupted (ORA-01013): a cross join of the fixture's tables is an answer,
// not a hang.
constexpr int kThousandsOfSteps = 20000;
constexpr int kMostRows = 2000;

void must(bool ok, const Error &error)
{
    if (!ok) {
        std::fprintf(stderr, "translator_fuzz: %s\n", qPrintable(error.text));
        std::abort();
    }
}

class Fixture {
public:
    Fixture()
    {
        m_template = m_dir.filePath(QStringLiteral("template.db"));
        m_path = m_dir.filePath(QStringLiteral("server.db"));
        Error error;
        must(Server::create(m_template, QStringLiteral("fuzz"), QStringLiteral("fuzz-pw"), error), error);
        auto session = SqliteSession::open(m_template, QStringLiteral("FUZZ"), error);
        must(bool(session), error);
        for (const char *sql : {
                 "CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40), xh NUMBER(4), mjpb NUMBER(1))",
                 "CREATE TABLE jz_jzyjbrdjb (jlxh NUMBER(10) PRIMARY KEY, rysj DATE, ksdm VARCHAR2(10), "
                 "ksmc VARCHAR2(40), hzksdm VARCHAR2(100), tw NUMBER(4,1))",
                 "CREATE INDEX jz_jzyjbrdjb_rysj ON jz_jzyjbrdjb (rysj)",
                 "CREATE SEQUENCE seq_fuzz",
                 "INSERT INTO ksdmb VALUES ('1', '内科', 1, 1)",
                 "INSERT INTO ksdmb VALUES ('2', '外科', 2, 1)",
                 "INSERT INTO ksdmb VALUES ('12', '儿科', NULL, 0)",
                 "INSERT INTO jz_jzyjbrdjb VALUES (1, '2024-01-01 08:00:00', '1', '内科', '|2|', 36.8)",
                 "INSERT INTO jz_jzyjbrdjb VALUES (2, '2024-01-01 23:30:00', '2', '外科', NULL, NULL)",
                 "INSERT INTO jz_jzyjbrdjb VALUES (3, '2024-01-02 00:00:00', NULL, NULL, '|12|', 39.2)",
                 "COMMIT",
             })
            must(session->execute(QString::fromUtf8(sql), error), error);
    }

    void run(const QString &sql)
    {
        if (!m_session && !reopen())
            return;
        m_steps = 0;
        Error error;
        if (std::unique_ptr<Statement> st = m_session->prepare(sql, error)) {
            bindEach(*st);
            int rows = 0;
            while (rows++ < kMostRows && st->step() == Statement::Step::Row) {
                for (int i = 0; i < st->columnCount(); ++i) {
                    st->columnName(i);
                    st->columnKind(i);
                    datumText(st->value(i));
                }
            }
        }
        m_session->rollback(error);
        if (changesTheFile(sql))
            m_session.reset();
    }

private:
    // A fresh copy of the template, and a session on it.
    bool reopen()
    {
        for (const QString &suffix : {QString(), QStringLiteral("-seq")}) {
            QFile::remove(m_path + suffix);
            if (QFile::exists(m_template + suffix) && !QFile::copy(m_template + suffix, m_path + suffix))
                return false;
        }
        Error error;
        m_session = SqliteSession::open(m_path, QStringLiteral("FUZZ"), error);
        if (!m_session)
            return false;
        sqlite3_progress_handler(m_session->handle(), 1000, &Fixture::interrupt, this);
        return true;
    }

    static int interrupt(void *self)
    {
        return ++static_cast<Fixture *>(self)->m_steps > kThousandsOfSteps;
    }

    void bindEach(Statement &st)
    {
        const QDateTime day(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
        const Datum values[] = {Datum(qint64(120)), Datum(day), Datum(QStringLiteral("1")), Datum(),
                                Datum(2.5), Datum(qint64(-7))};
        for (int i = 0; i < int(st.parameterNames().size()); ++i)
            st.bind(i + 1, values[size_t(i) % std::size(values)]);
    }

    // Whether the statement may have changed the file outside the rolled back
    // transaction; read from its translation, which the session keeps.
    bool changesTheFile(const QString &sql)
    {
        Error error;
        const auto tr = m_session->translator().translate(sql, error);
        if (!tr)
            return false;
        using K = ast::Statement::Kind;
        const K kind = tr->statement->kind;
        return tr->changesSchema || kind == K::SetClock || kind == K::Commit || sql.contains(QLatin1String("NEXTVAL"), Qt::CaseInsensitive);
    }

    QTemporaryDir m_dir;
    QString m_template;
    QString m_path;
    std::unique_ptr<SqliteSession> m_session;
    int m_steps = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    fixture.run(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
