/*
 * Collects items in memory and, on of_paint, turns them into data window rows: a caption row for
 * each group with that group's items below it. A click on an item row raises ue_itemclicked with
 * values read back from the row, and the handler there moves the selection and the current row. A
 * delegate on the table reads the picture column while painting, so the rows are the link between
 * the stored items, the drawing and the events.
 */
#include "platform/host/controls/uo_outlookbar.h"

#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/griddelegate.h"
#include "platform/host/controls/hostpictures.h"

#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTableView>

namespace host {

namespace {

constexpr int kPictureMargin = 2;

// Draws each item's picture left of its caption: the grid draws text cells
// only. The picture is the program folder's file the item names, read once.
class ItemPictureDelegate final : public dw::GridDelegate
{
public:
    ItemPictureDelegate(const uo_outlookbar &bar, QObject *parent)
        : dw::GridDelegate(parent)
        , m_bar(bar)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Model rows count from 0 and data window rows from 1, hence the + 1. Caption rows have no
        // picture name and are drawn at full width by the base class.
        const QString name = m_bar.getItemString(index.row() + 1, QStringLiteral("picture")).trimmed();
        if (name.isEmpty()) {
            dw::GridDelegate::paint(painter, option, index);
            return;
        }
        // Keeps the side from going negative in a very low row: a height of 3 gives 3 - 4 = -1,
        // raised to 0.
        const int side = qMax(0, option.rect.height() - 2 * kPictureMargin);
        const QRect square(option.rect.left() + kPictureMargin, option.rect.top() + kPictureMargin, side, side);
        QStyleOptionViewItem text(option);
        // right() is the last pixel inside the square, so + 1 steps past it. With the cell at 0
        // and a side of 20, the square covers 2 to 21 and the text starts at 24.
        text.rect.setLeft(square.right() + 1 + kPictureMargin);
        dw::GridDelegate::paint(painter, text, index);
        const QPixmap &pixmap = picture(name);
        if (!pixmap.isNull())
            painter->drawPixmap(square.topLeft(),
                                pixmap.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

private:
    const QPixmap &picture(const QString &name) const
    {
        const QString file = programFile(name, QStringLiteral("pic\\bmp\\"));
        auto it = m_pictures.find(file);
        // A file that cannot be loaded is stored as a null pixmap too, so it is not tried again at
        // every paint. The reference returned points into the hash and holds only until the next
        // insertion.
        if (it == m_pictures.end())
            it = m_pictures.insert(file, file.isEmpty() ? QPixmap() : QPixmap(file));
        return *it;
    }

    const uo_outlookbar &m_bar;
    mutable QHash<QString, QPixmap> m_pictures; // by file
};

} // namespace

uo_outlookbar::uo_outlookbar()
{
    declareClass(QStringLiteral("uo_outlookbar"));
    QString error;
    if (!setDataObject(QStringLiteral("d_outlookbar"), &error))
        qWarning("uo_outlookbar: %s", qPrintable(error));
    // A list of captions, not a grid: no headings, lines or row marks.
    QTableView *list = view()->table();
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->horizontalHeader()->setStretchLastSection(true);
    // setItemDelegate takes no ownership; the table deletes the delegate because it is passed as
    // its parent.
    list->setItemDelegate(new ItemPictureDelegate(*this, list));
    event(QStringLiteral("ue_itemclicked"), &uo_outlookbar::ue_itemclicked);
    event(QStringLiteral("clicked"), &uo_outlookbar::clicked);
}

uo_outlookbar::~uo_outlookbar() = default;

qint32 uo_outlookbar::of_additem(const QString &group, const QString &caption, const QString &picture,
                                 qint32 iconid)
{
    m_items.push_back(Item{group, caption, picture, iconid});
    return qint32(m_items.size());
}

qint32 uo_outlookbar::of_paint()
{
    // Groups keep the order in which they were first named. Items added as A, B, A are listed as
    // both items of A, then the one of B.
    QStringList groups;
    for (const Item &item : m_items) {
        if (!groups.contains(item.group))
            groups.append(item.group);
    }
    // Redrawing stays off while the list is emptied and refilled, so the half-built list is not
    // shown.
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

void uo_outlookbar::appendRow(const QString &text, bool isGroup, const Item *item)
{
    // Row 0 asks for a new row at the end, and the answer is its number, which the setItem calls
    // need.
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
    // Row 0 means all rows here, so the earlier choice is cleared before the new one is marked.
    selectRow(0, false);
    selectRow(row, true);
    setRow(row);
    return 1;
}

qint32 uo_outlookbar::clicked(qint32, qint32, qint32 row, QString)
{
    // Clicks outside the rows and on caption rows stop here, so the current selection stays as it
    // was.
    if (row < 1 || row > rowCount() || getItemNumber(row, QStringLiteral("isgroup")) != 0)
        return 1;
    // appendRow fills none of the last three columns, so for items added with of_additem these
    // arguments arrive empty.
    trigger(QStringLiteral("ue_itemclicked"), row, qint32(getItemNumber(row, QStringLiteral("iconid"))),
            getItemString(row, QStringLiteral("objectname")), getItemString(row, QStringLiteral("objecttype")),
            getItemString(row, QStringLiteral("triggerorpost")));
    return 1;
}

} // namespace host
