/*
 * Shows captions under group headings as rows of a data window. of_additem() only collects entries
 * in m_items, and of_paint() turns them into rows, so additions show after the next paint. A click
 * on a caption row goes from clicked() to ue_itemclicked(), which marks the row.
 */
#include "platform/host/uo_outlookbar.h"

#include "platform/datawindow/view/datawindowview.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace host {

uo_outlookbar::uo_outlookbar()
{
    declareClass(QStringLiteral("uo_outlookbar"));
    QString error;
    // A failure here is only logged; construction goes on.
    if (!setDataObject(QStringLiteral("d_outlookbar"), &error))
        qWarning("uo_outlookbar: %s", qPrintable(error));
    // A list of captions, not a grid: no headings, lines or row marks.
    QTableView *list = view()->table();
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->horizontalHeader()->setStretchLastSection(true);
    event(QStringLiteral("ue_itemclicked"), &uo_outlookbar::ue_itemclicked);
    event(QStringLiteral("clicked"), &uo_outlookbar::clicked);
}

uo_outlookbar::~uo_outlookbar() = default;

// Returns the new number of entries, which is also this entry's position counted from 1.
qint32 uo_outlookbar::of_additem(const QString &group, const QString &caption, const QString &picture,
                                 qint32 iconid)
{
    m_items.push_back(Item{group, caption, picture, iconid});
    return qint32(m_items.size());
}

// Groups appear in the order of their first entry. Entries added as A/x, B/y, A/z give the rows A,
// x, z, B, y. m_items is kept, so painting again rebuilds the same list; reset() keeps the rows
// from doubling.
qint32 uo_outlookbar::of_paint()
{
    QStringList groups;
    for (const Item &item : m_items) {
        if (!groups.contains(item.group))
            groups.append(item.group);
    }
    setRedraw(false);
    reset();
    for (const QString &group : std::as_const(groups)) {
        appendRow(group, true, nullptr);
        for (const Item &item : m_items) {
            if (item.group == group)
                appendRow(item.caption, false, &item);
        }
    }
    setRedraw(true);
    return 1;
}

// item is null for a group heading, whose iconid, picture and groupname stay unset. clicked()
// tells headings from captions by isgroup.
void uo_outlookbar::appendRow(const QString &text, bool isGroup, const Item *item)
{
    const long row = insertRow(0);
    setItem(row, QStringLiteral("icontext"), rt::Value(text));
    setItem(row, QStringLiteral("isgroup"), rt::Value(isGroup ? 1.0 : 0.0));
    if (item) {
        setItem(row, QStringLiteral("iconid"), rt::Value(item->iconid));
        setItem(row, QStringLiteral("picture"), rt::Value(item->picture));
        setItem(row, QStringLiteral("groupname"), rt::Value(item->group));
    }
}

qint32 uo_outlookbar::ue_itemclicked(qint32 row, qint32, QString, QString, QString)
{
    // Also raised by a window before the bar has rows: then nothing is shown.
    if (row < 1 || row > rowCount())
        return 0;
    // Row 0 stands for all rows: the old mark goes before the new one is set.
    selectRow(0, false);
    selectRow(row, true);
    setRow(row);
    return 1;
}

qint32 uo_outlookbar::clicked(qint32, qint32, qint32 row, QString)
{
    // The range is tested first, so getItemNumber() is not asked about a row that does not exist.
    // Headings do not react.
    if (row < 1 || row > rowCount() || getItemNumber(row, QStringLiteral("isgroup")) != 0)
        return 1;
    trigger(QStringLiteral("ue_itemclicked"), row, qint32(getItemNumber(row, QStringLiteral("iconid"))),
            getItemString(row, QStringLiteral("objectname")), getItemString(row, QStringLiteral("objecttype")),
            getItemString(row, QStringLiteral("triggerorpost")));
    return 1;
}

} // namespace host
