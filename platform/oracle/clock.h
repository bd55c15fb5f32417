#pragma once

#include "platform/oracle/errors.h"

#include <QDateTime>
#include <QString>

struct sqlite3;

namespace oracle {

// The server's clock, behind SYSDATE. Reports and tests need repeatable times, so
// a server file may fix its clock or shift real time by an offset; the choice is
// kept in the file's settings table. Times are naive wall-clock values (Qt::UTC
// spec, never converted) in whole seconds, as an Oracle DATE holds them.
class Clock {
public:
    enum class Mode { Real, Fixed, Offset };

    Clock() = default;                          // real time
    static Clock fixed(const QDateTime &at);
    static Clock offset(qint64 seconds);        // real time + seconds

    QDateTime now() const;

    Mode mode() const { return m_mode; }
    QDateTime fixedAt() const { return m_fixed; }
    qint64 offsetSeconds() const { return m_offset; }

    // "REAL", "FIXED YYYY-MM-DD HH:MM:SS", "OFFSET [+|-]seconds": the form kept in
    // the settings table and accepted by ALTER SYSTEM SET CLOCK. The clock must
    // read a DATE of the years 1 to 9999, an offset at most kOffsetLimit.
    QString toSetting() const;
    static bool fromSetting(const QString &text, Clock &clock);
    static constexpr qint64 kOffsetLimit = 10000LL * 366 * 86400;

    // Reads the clock of a server file (real time when the file sets none) or
    // stores it there.
    static bool load(sqlite3 *db, Clock &clock, Error &error);
    bool store(sqlite3 *db, Error &error) const;

    // The wall clock of this machine as a naive value in whole seconds.
    static QDateTime wallClock();

private:
    Mode m_mode = Mode::Real;
    QDateTime m_fixed;
    qint64 m_offset = 0;
};

} // namespace oracle
