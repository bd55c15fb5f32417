#pragma once

#include "platform/datawindow/datawindowcontrol.h"

#include <QString>

#include <vector>

namespace host {

// The side bar: groups of items in one list, each group's caption on a row of
// its own above its items. The list is the data window d_outlookbar, whose
// column icontext draws the texts, so a window colours them with a Modify of
// "icontext.Color". Choosing an item raises
//
//   ue_itemclicked(row, iconid, objectname, objecttype, triggerorpost)
//
// with the item's row in the list and the number of_additem gave it; the bar's
// own handling (the row chosen is shown selected) runs before a window's
// extension of the event. A caption row raises nothing.
class uo_outlookbar : public dw::DataWindowControl
{
    Q_OBJECT
public:
    uo_outlookbar();
    ~uo_outlookbar() override;

    // Adds an item under the group (made when first named); shown from the
    // next of_paint. Answers the number of items.
    qint32 of_additem(const QString &group, const QString &caption, const QString &picture,
                      qint32 iconid);
    // Lists every group and its items, in the order they were added.
    qint32 of_paint();

    virtual qint32 ue_itemclicked(qint32 row, qint32 iconid, QString objectname, QString objecttype,
                                  QString triggerorpost);
    virtual qint32 clicked(qint32 xpos, qint32 ypos, qint32 row, QString dwo);

private:
    struct Item
    {
        QString group;
        QString caption;
        QString picture;
        qint32 iconid;
    };

    void appendRow(const QString &text, bool isGroup, const Item *item);

    std::vector<Item> m_items;
};

} // namespace host
