#pragma once

// Included into every test source (see CMakeLists.txt) so that failed
// assertions print Qt values as text instead of raw bytes.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "QByteArray(" << b.size() << " bytes: " << b.toHex(' ').toStdString() << ')';
}
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime &t, std::ostream *os) { *os << t.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDateTime &dt, std::ostream *os)
{
    *os << dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}
