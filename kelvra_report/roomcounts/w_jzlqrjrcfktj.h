#pragma once

#include "kelvra_report/roomcounts/w_roomcount.h"

namespace roomcounts {

// The observation-room counts of the chosen rule as each month's smallest,
// largest and average single-day count per department.
class w_jzlqrjrcfktj : public w_roomcount
{
    Q_OBJECT
public:
    w_jzlqrjrcfktj();

protected:
    RoomStatement::Shape shape() const override { return RoomStatement::Shape::Monthly; }
    QString titleFor(const QString &rule) const override;
    QString beginText() const override;
    QString endText() const override;
};

} // namespace roomcounts
