/*
 * Computes the server's time from a mode, a fixed moment or an offset, and converts that choice to
 * and from the one-line text kept in ora_settings. load() and store() pass through fromSetting()
 * and toSetting(), so the two must agree on the format. Times are built by naive(), which drops
 * fractions of a second and any zone.
 */
#include "platform/oracle/clock.h"

#include "platform/oracle/errors.h"

#include <sqlite3.h>

namespace oracle {

namespace {

const char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";
const char kClockKey[] = "clock";

// The fields are relabelled as UTC, not converted: 08:30 local stays 08:30. UTC has no daylight
// saving, so addSecs() on the result skips or repeats no hour.
QDateTime naive(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

// A DATE's years: a clock outside them would make SYSDATE no date at all.
bool isDateYear(int year)
{
    return year >= 1 && year <= 9999;
}

} // namespace

Clock Clock::fixed(const QDateTime &at)
{
    Clock c;
    c.m_mode = Mode::Fixed;
    c.m_fixed = naive(at.date(), at.time());
    return c;
}

// Takes the seconds unchecked; the range is tested in fromSetting().
Clock Clock::offset(qint64 seconds)
{
    Clock c;
    c.m_mode = Mode::Offset;
    c.m_offset = seconds;
    return c;
}

QDateTime Clock::wallClock()
{
    const QDateTime local = QDateTime::currentDateTime();
    return naive(local.date(), local.time());
}

QDateTime Clock::now() const
{
    switch (m_mode) {
    case Mode::Fixed:
        return m_fixed;
    case Mode::Offset:
        return wallClock().addSecs(m_offset);
    case Mode::Real:
        break;
    }
    return wallClock();
}

QString Clock::toSetting() const
{
    switch (m_mode) {
    case Mode::Fixed:
        return QStringLiteral("FIXED ") + m_fixed.toString(QLatin1String(kDateFormat));
    case Mode::Offset:
        // A negative number brings its own minus, so just the plus is added: 0 is written as
        // OFFSET +0.
        return QStringLiteral("OFFSET %1%2").arg(m_offset < 0 ? "" : "+").arg(m_offset);
    case Mode::Real:
        break;
    }
    return QStringLiteral("REAL");
}

bool Clock::fromSetting(const QString &text, Clock &clock)
{
    const QString t = text.trimmed();
    const QString word = t.section(QLatin1Char(' '), 0, 0).toUpper();
    // Everything after the first space, so the space between date and time survives.
    const QString rest = t.section(QLatin1Char(' '), 1).trimmed();
    if (word == QLatin1String("REAL") && rest.isEmpty()) {
        clock = Clock();
        return true;
    }
    if (word == QLatin1String("FIXED")) {
        QDateTime at = QDateTime::fromString(rest, QLatin1String(kDateFormat));
        // A date alone means midnight; if that does not parse either, the result is still invalid
        // and is refused below.
        if (!at.isValid())
            at = QDateTime(QDate::fromString(rest, Qt::ISODate), QTime(0, 0));
        if (!at.isValid() || !isDateYear(at.date().year()))
            return false;
        clock = fixed(at);
        return true;
    }
    if (word == QLatin1String("OFFSET")) {
        bool ok = false;
        const qint64 seconds = (rest.startsWith(QLatin1Char('+')) ? rest.mid(1) : rest).toLongLong(&ok);
        // The limit comes first, so that addSecs() is not handed an extreme number. The year test
        // then depends on the present time: -315537897600 is within the limit but lands before
        // year 1.
        if (!ok || seconds < -kOffsetLimit || seconds > kOffsetLimit
            || !isDateYear(wallClock().addSecs(seconds).date().year()))
            return false;
        clock = offset(seconds);
        return true;
    }
    return false;
}

bool Clock::load(sqlite3 *db, Clock &clock, Error &error)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT value FROM ora_settings WHERE name = ?1", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = fromSqlite(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    sqlite3_bind_text(stmt, 1, kClockKey, -1, SQLITE_STATIC);
    // Real time is the result when no row exists, and also when the text is refused, since
    // fromSetting() assigns clock only on success.
    clock = Clock();
    rc = sqlite3_step(stmt);
    bool ok = true;
    if (rc == SQLITE_ROW) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        if (!fromSetting(text, clock)) {
            error = oraError(600, QStringLiteral("server clock setting \"%1\"").arg(text));
            ok = false;
        }
    } else if (rc != SQLITE_DONE) {
        error = fromSqlite(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        ok = false;
    }
    sqlite3_finalize(stmt);
    return ok;
}

bool Clock::store(sqlite3 *db, Error &error) const
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO ora_settings(name, value) VALUES (?1, ?2)", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray value = toSetting().toUtf8();
        sqlite3_bind_text(stmt, 1, kClockKey, -1, SQLITE_STATIC);
        // SQLite copies the value, because the byte array ends with this block while the statement
        // lives on to the finalize below.
        sqlite3_bind_text(stmt, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        error = fromSqlite(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

} // namespace oracle
