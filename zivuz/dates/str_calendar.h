#pragma once

#include <QPointer>
#include <QString>

namespace dw {
class DataWindowControl;
}

namespace zivuz {

// The parameter of the date picker w_date, handed over as a structure (a
// copy) in Message.PowerObjectParm. The picker moves itself to (x, y) and
// shows currentdate ("yyyy/mm/dd"; "1900/01/01" means today); the opener's
// grid, column and row are the opener's own and the picker does not read them.
struct str_calendar
{
    QPointer<dw::DataWindowControl> active_datawindow;
    QString active_column;
    qint32 active_row = 0;
    qint32 x = 0;
    qint32 y = 0;
    QString currentdate;
};

} // namespace zivuz
