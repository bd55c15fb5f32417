#pragma once

#include "kelvra_report/roomcounts/w_roomcount.h"

namespace roomcounts {

// Observation-room counts per day and department under the chosen rule, with
// each day's total.
class w_jzmrlqrcfktj : public w_roomcount
{
    Q_OBJECT
public:
    w_jzmrlqrcfktj();

protected:
    RoomStatement::Shape shape() const override { return RoomStatement::Shape::Daily; }
    QString titleFor(const QString &rule) const override;
    QString beginText() const override;
    QString endText() const override;
};

} // namespace roomcounts
