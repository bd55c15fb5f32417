#pragma once

#include <QMdiArea>

namespace rt {

// The sheet area of a frame. Sheets are maximised together, as on the
// desktop the system was made for: a sheet opened while the active one is
// maximised comes up maximised (Qt's area does that itself), and when a
// maximised sheet closes, the sheet that becomes active is maximised too
// (Qt's area leaves it restored, at whatever size it last had).
class SheetArea : public QMdiArea
{
    Q_OBJECT
public:
    SheetArea();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sheetActivated(QMdiSubWindow *sheet);

    // Set when a maximised sheet closes while others are open, until the
    // next one is active.
    bool m_closingMaximised = false;
};

} // namespace rt
