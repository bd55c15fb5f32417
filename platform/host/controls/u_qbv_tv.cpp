#include "platform/host/controls/u_qbv_tv.h"

#include "platform/datawindow/datawindow.h"
#include "platform/host/controls/hostpictures.h"
#include "platform/host/globals.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <vector>

namespace host {

namespace {

constexpr int kSide = 16;

// A check box or radio button as the desktop style draws one.
QPixmap indicator(QStyle::PrimitiveElement element, bool on)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(1, 1, kSide - 2, kSide - 2);
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    option.palette = QApplication::palette();
    QApplication::style()->drawPrimitive(element, &option, &painter);
    painter.end();
    return pixmap;
}

// The file of the program folder when there is one, else the drawing.
QPixmap hostPicture(const QString &systemPath, const std::function<QPixmap()> &drawing)
{
    const QString file = programFile(systemPath, QStringLiteral("pic\\bmp\\"));
    QPixmap pixmap;
    if (!file.isEmpty() && pixmap.load(file))
        return pixmap;
    return drawing();
}

QPixmap stockPicture(const QString &name)
{
    static const QHash<QString, QStyle::StandardPixmap> stock{
        {QStringLiteral("setdefaultclass!"), QStyle::SP_ComputerIcon},
        {QStringLiteral("menu5!"), QStyle::SP_DirIcon},
        {QStringLiteral("custom026!"), QStyle::SP_FileIcon},
    };
    const auto it = stock.constFind(name.toLower());
    if (it == stock.constEnd())
        return {};
    return QApplication::style()->standardIcon(*it).pixmap(kSide, kSide);
}

} // namespace

u_qbv_tv::u_qbv_tv()
{
    declareClass(QStringLiteral("u_qbv_tv"));
    event(QStringLiteral("clicked"), &u_qbv_tv::clicked);
    addStatePicture(hostPicture(QStringLiteral("PIC\\BMP\\state0.bmp"),
                                [] { return indicator(QStyle::PE_IndicatorCheckBox, false); }));
    addStatePicture(indicator(QStyle::PE_IndicatorCheckBox, true));
    addStatePicture(hostPicture(QStringLiteral("radio0.bmp"),
                                [] { return indicator(QStyle::PE_IndicatorRadioButton, false); }));
    addStatePicture(hostPicture(QStringLiteral("radio1.bmp"),
                                [] { return indicator(QStyle::PE_IndicatorRadioButton, true); }));
}

int u_qbv_tv::of_addpicture(const QString &name)
{
    if (name.endsWith(QLatin1Char('!')))
        return addPicture(stockPicture(name));
    return addPicture(hostPicture(name, [] { return QPixmap(); }));
}

qint32 u_qbv_tv::clicked(qint32 handle)
{
    ib_stateclick = clickedOnStatePicture();
    rt::TreeViewItem item;
    if (!ib_stateclick || getItem(handle, item) != 1)
        return 0;
    item.statePictureIndex = item.statePictureIndex == 1 ? 2 : 1;
    setItem(handle, item);
    return 0;
}

qint32 u_qbv_tv::of_buildtree(u_qbv_tv &tree, const QString &dataObject, qint32 expandLevel, qint64 parents,
                              const QString &rootKey, bool checkBoxes, qint64 selectRow)
{
    dw::DataWindow rows;
    if (!rows.setDataObject(dataObject) || rows.definition().columns.size() < 3)
        return -1;
    rows.setTransObject(&sqlca);
    const long count = rows.retrieve();
    if (count < 0)
        return -1;

    const QString dataColumn = rows.columnName(1);
    const QString labelColumn = rows.columnName(2);
    const QString parentColumn = rows.columnName(3);
    QHash<QString, long> rowOfKey;
    for (long row = 1; row <= count; ++row)
        rowOfKey.insert(rows.getItemString(row, dataColumn), row);
    // The rows below each row (0: the top), in the object's order. A parent
    // that names no row, or a chain that comes back to itself, puts the row
    // at the top.
    auto parentOf = [&](long row) -> long {
        if (parents == 0)
            return 0;
        const QString key = rows.getItemString(row, parentColumn);
        if (key.isEmpty() || key == rootKey)
            return 0;
        return rowOfKey.value(key, 0);
    };
    auto reachesTop = [&](long row) {
        QList<long> seen{row};
        for (long up = parentOf(row); up != 0; up = parentOf(up)) {
            if (seen.contains(up))
                return false;
            seen << up;
        }
        return true;
    };
    std::map<long, std::vector<long>> below;
    for (long row = 1; row <= count; ++row)
        below[reachesTop(row) ? parentOf(row) : 0].push_back(row);

    std::map<long, qint32> handleOfRow;
    std::function<void(long, qint32, int)> insertBelow = [&](long parentRow, qint32 parentHandle, int level) {
        for (long row : below[parentRow]) {
            rt::TreeViewItem item;
            item.label = rows.getItemString(row, labelColumn);
            item.data = rows.getItem(row, dataColumn);
            item.statePictureIndex = checkBoxes ? 1 : 0;
            const qint32 handle = tree.insertItemLast(parentHandle, item);
            handleOfRow[row] = handle;
            insertBelow(row, handle, level + 1);
            if (level <= expandLevel && !below[row].empty())
                tree.expandItem(handle);
        }
    };
    insertBelow(0, 0, 1);
    if (const auto it = handleOfRow.find(long(selectRow)); it != handleOfRow.end())
        tree.selectItem(it->second);
    return qint32(count);
}

} // namespace host
