#include "sentrel/security_testing.h"

#include <QStringList>

namespace libsentrel::testing {

namespace {

// Oracle's TRIM: blanks off both ends; what is left empty is NULL and matches nothing.
QString trimmed(const backend::Datum &d)
{
    const auto *text = std::get_if<QString>(&d);
    if (!text)
        return {};
    qsizetype begin = 0, end = text->size();
    while (begin < end && text->at(begin) == u' ')
        ++begin;
    while (end > begin && text->at(end - 1) == u' ')
        --end;
    return text->mid(begin, end - begin);
}

bool matches(const QString &column, const QString &value)
{
    return !value.isEmpty() && column == value;
}

Kind kindOf(const QString &sql)
{
    if (sql.contains(u"gyzd_rsgl_zgda_dlkl"))
        return Kind::CheckLogin;
    if (sql.startsWith(u"delete"))
        return Kind::Delete;
    if (sql.startsWith(u"insert"))
        return Kind::Insert;
    if (sql.startsWith(u"select"))
        return Kind::Fetch;
    return Kind::Other;
}

class FakeStatement : public backend::Statement
{
public:
    FakeStatement(FakeSecurityServer &server, std::vector<VaultRow> &work, Kind kind)
        : m_server(server), m_work(work), m_kind(kind) {}

    QStringList parameterNames() const override { return {}; }
    bool bind(const QString &, const backend::Datum &) override { return false; }
    bool bind(int position, const backend::Datum &v) override
    {
        m_binds.resize(qMax<size_t>(m_binds.size(), size_t(position)));
        m_binds[size_t(position - 1)] = trimmed(v);
        return true;
    }

    Step step() override
    {
        if (m_ran)
            return next();
        m_ran = true;
        if (m_server.failures.contains(m_kind)) {
            m_error = m_server.failures.value(m_kind);
            return Step::Failed;
        }
        execute();
        return next();
    }

    int columnCount() const override { return m_kind == Kind::CheckLogin || m_kind == Kind::Fetch ? 1 : 0; }
    QString columnName(int) const override { return {}; }
    backend::ColumnKind columnKind(int) const override { return backend::ColumnKind::Text; }
    backend::Datum value(int) const override { return m_current; }
    qint64 rowsAffected() const override { return m_affected; }
    const backend::Error &error() const override { return m_error; }
    void reset() override { m_ran = false; }

private:
    Step next()
    {
        if (m_next >= m_rows.size())
            return Step::Done;
        m_current = m_rows[m_next++];
        return Step::Row;
    }

    QString bound(size_t i) const { return i < m_binds.size() ? m_binds[i] : QString(); }

    void execute()
    {
        switch (m_kind) {
        case Kind::CheckLogin: {
            qint64 count = 0;
            for (const StaffRow &row : m_server.staff)
                count += matches(row.zggh, bound(0)) && matches(row.dlkl, bound(1));
            m_rows.emplace_back(std::in_place_type<qint64>, count);
            break;
        }
        case Kind::Delete:
            std::erase_if(m_work, [&](const VaultRow &row) {
                const bool hit = matches(row.a001, bound(0)) && matches(row.a002, bound(1));
                m_affected += hit;
                return hit;
            });
            break;
        case Kind::Insert:
            m_work.push_back({bound(0), bound(1), bound(2), m_server.now});
            m_affected = 1;
            break;
        case Kind::Fetch:
            for (const VaultRow &row : m_work) {
                if (!matches(row.a001, bound(0)) || !matches(row.a002, bound(1)))
                    continue;
                if (row.a003.isEmpty())
                    m_rows.emplace_back();
                else
                    m_rows.emplace_back(std::in_place_type<QString>, row.a003);
            }
            break;
        default:
            break;
        }
    }

    FakeSecurityServer &m_server;
    std::vector<VaultRow> &m_work;
    Kind m_kind;
    std::vector<QString> m_binds;
    std::vector<backend::Datum> m_rows;
    size_t m_next = 0;
    backend::Datum m_current;
    qint64 m_affected = 0;
    backend::Error m_error;
    bool m_ran = false;
};

class FakeSession : public backend::Session
{
public:
    explicit FakeSession(FakeSecurityServer &server) : m_server(server), m_work(server.vault)
    {
        ++m_server.openSessions;
    }
    ~FakeSession() override { --m_server.openSessions; }

    std::unique_ptr<backend::Statement> prepare(const QString &sql, backend::Error &) override
    {
        m_server.statements.push_back(sql);
        return std::make_unique<FakeStatement>(m_server, m_work, kindOf(sql));
    }
    bool execute(const QString &, backend::Error &) override { return true; }
    bool commit(backend::Error &error) override
    {
        if (m_server.failures.contains(Kind::Commit)) {
            error = m_server.failures.value(Kind::Commit);
            return false;
        }
        m_server.vault = m_work;
        return true;
    }
    bool rollback(backend::Error &) override
    {
        m_work = m_server.vault;
        return true;
    }

private:
    FakeSecurityServer &m_server;
    std::vector<VaultRow> m_work;
};

} // namespace

std::unique_ptr<backend::Session> FakeSecurityServer::connect(const QString &user, const QString &pw,
                                                             backend::Error &error)
{
    ++connects;
    if (user != u"sentrel" || pw != password) {
        error = {1017, QStringLiteral("ORA-01017: invalid username/password; logon denied")};
        return nullptr;
    }
    return std::make_unique<FakeSession>(*this);
}

} // namespace libsentrel::testing
