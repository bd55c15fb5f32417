#pragma once

#include <QDate>
#include <QDateTime>

namespace rt {

// The client's clock (Now(), Today()): wall-clock time without a time zone.
// The server's clock is the database's, not this one.
class ClientClock
{
public:
    virtual ~ClientClock() = default;
    // Qt::UTC spec used as a naive value.
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public ClientClock
{
public:
    QDateTime now() const override;
};

} // namespace rt
