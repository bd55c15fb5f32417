#include "sentrel/statements.h"

#include "platform/base/gbk.h"

namespace libsentrel {

namespace {

// The statements as the library sends them. A select's INTO target is the
// first column of its one row, read below as an embedded singleton select reads it.
const QString kCheckLogin = QStringLiteral(
    "select NVL(count(*) ,0)  from gyzd_rsgl_zgda_dlkl where (zggh=trim(:b1) and dlkl=trim(:b2))");
const QString kDeletePassword = QStringLiteral(
    "delete  from security020223  where (a001=trim(:b0) and a002=trim(:b1))");
const QString kInsertPassword = QStringLiteral(
    "insert into security020223 (a001,a002,a003,a004) values (trim(:b0),trim(:b1),trim(:b2),sysdate)");
const QString kFetchPassword = QStringLiteral(
    "select trim(a003)  from security020223 where (a001=trim(:b1) and a002=trim(:b2))");

const QString kAccount = QStringLiteral("sentrel");

constexpr int kNoRow = 1403;
constexpr qsizetype kErrorTextBytes = 70;

// The runtime's communication area keeps 70 bytes of the database's message.
QString cutErrorText(const QString &text)
{
    return gbk::decode(gbk::encode(text).left(kErrorTextBytes));
}

QString failure(const QString &head, int sqlcode, const QString &errorText)
{
    return QStringLiteral("%1SQLCODE：%2|SQLERRTEXT：%3").arg(head).arg(sqlcode).arg(errorText);
}

const QString kQueryFailed = QStringLiteral("查询不成功！");
const QString kUpdateFailed = QStringLiteral("更新不成功！");

} // namespace

struct SecurityAccount::Outcome
{
    int sqlcode = 0;
    QString errorText;
    backend::Datum value;

    static Outcome of(const backend::Error &error)
    {
        return {error.code != 0 ? -error.code : -1, cutErrorText(error.text), {}};
    }
    static Outcome runtime(int sqlcode, const char *text)
    {
        return {sqlcode, QString::fromLatin1(text), {}};
    }
    QString message(const QString &head) const { return failure(head, sqlcode, errorText); }
};

SecurityAccount::SecurityAccount(Connector connector)
    : m_connect(std::move(connector))
{
}

int SecurityAccount::sec_connect(const Settings &settings)
{
    backend::Error error;
    m_session = m_connect(settings.server, kAccount, settings.accountPassword, error);
    return m_session ? 0 : -1;
}

int SecurityAccount::sec_release()
{
    if (m_session) {
        backend::Error ignored;
        m_session->rollback(ignored);
        m_session.reset();
    }
    return 0;
}

bool SecurityAccount::sec_commit(QString &message)
{
    backend::Error error;
    if (m_session && m_session->commit(error))
        return true;
    message = Outcome::of(error).message(kUpdateFailed);
    return false;
}

SecurityAccount::Outcome SecurityAccount::run(const QString &sql, std::initializer_list<QByteArray> inputs)
{
    backend::Error error;
    if (!m_session)
        return Outcome::runtime(-1012, "ORA-01012: not logged on");
    const std::unique_ptr<backend::Statement> statement = m_session->prepare(sql, error);
    if (!statement)
        return Outcome::of(error);
    int position = 1;
    for (const QByteArray &input : inputs)
        statement->bind(position++, gbk::decode(input));
    Outcome outcome;
    backend::Statement::Step step = statement->step();
    if (step == backend::Statement::Step::Row) {
        outcome.value = statement->value(0);
        step = statement->step();
        if (step == backend::Statement::Step::Row)
            return Outcome::runtime(-1422, "ORA-01422: exact fetch returns more than requested number of rows");
    } else if (step == backend::Statement::Step::Done && statement->columnCount() > 0) {
        return Outcome::runtime(kNoRow, "ORA-01403: no data found");
    }
    if (step == backend::Statement::Step::Failed)
        return Outcome::of(statement->error());
    return outcome;
}

bool SecurityAccount::sec_check_login(const QByteArray &staffNumber, const QByteArray &digest,
                                      QString &message)
{
    const Outcome outcome = run(kCheckLogin, {staffNumber, digest});
    if (outcome.sqlcode != 0) {
        message = outcome.message(kQueryFailed);
        return false;
    }
    qint64 count = 0;
    if (const auto *number = std::get_if<qint64>(&outcome.value))
        count = *number;
    else if (const auto *real = std::get_if<double>(&outcome.value))
        count = qint64(*real);
    if (count <= 0) {
        message = failure(kQueryFailed, 0, QStringLiteral("找不到记录！"));
        return false;
    }
    message = QStringLiteral("查询成功！");
    return true;
}

bool SecurityAccount::sec_store_password(const QByteArray &server, const QByteArray &login,
                                         const QByteArray &password, QString &message)
{
    // A failed deletion stops the store: inserting anyway would leave the pair
    // with two rows, which the fetch then refuses for good.
    Outcome outcome = run(kDeletePassword, {server, login});
    if (outcome.sqlcode == 0)
        outcome = run(kInsertPassword, {server, login, password});
    if (outcome.sqlcode != 0) {
        message = outcome.message(kUpdateFailed);
        sec_release();
        return false;
    }
    message = QStringLiteral("更新成功！");
    return true;
}

bool SecurityAccount::sec_fetch_password(const QByteArray &server, const QByteArray &login,
                                         QByteArray &stored, QString &message)
{
    Outcome outcome = run(kFetchPassword, {server, login});
    if (outcome.sqlcode == 0 && std::holds_alternative<std::monostate>(outcome.value))
        outcome = Outcome::runtime(-1405, "ORA-01405: fetched column value is NULL");
    if (outcome.sqlcode != 0) {
        message = outcome.message(kQueryFailed);
        return false;
    }
    const auto *text = std::get_if<QString>(&outcome.value);
    stored = text ? gbk::encode(*text) : QByteArray();
    return true;
}

} // namespace libsentrel
