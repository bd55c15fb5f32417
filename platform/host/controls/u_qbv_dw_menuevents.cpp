#include "platform/host/controls/u_qbv_dw.h"

#include "platform/datawindow/editsession.h"
#include "platform/datawindow/view/celleditor.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/units.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

// The events the grid's context menus and the windows' click scripts trigger
// by name, and the right clicks the data window leaves to the grid.
namespace host {

void u_qbv_dw::registerMenuEvents()
{
    event(QStringLiteral("kfx_undo"), &u_qbv_dw::kfx_undo);
    event(QStringLiteral("kfx_cut"), &u_qbv_dw::kfx_cut);
    event(QStringLiteral("kfx_copy"), &u_qbv_dw::kfx_copy);
    event(QStringLiteral("kfx_paste"), &u_qbv_dw::kfx_paste);
    event(QStringLiteral("kfx_clear"), &u_qbv_dw::kfx_clear);
    event(QStringLiteral("kfx_selectall"), &u_qbv_dw::kfx_selectall);
    event(QStringLiteral("kfx_selectrow"), &u_qbv_dw::kfx_selectrow);
    event(QStringLiteral("kfx_notselectrow"), &u_qbv_dw::kfx_notselectrow);
    event(QStringLiteral("kfx_invertselectrow"), &u_qbv_dw::kfx_invertselectrow);
    event(QStringLiteral("kfx_selectallrow"), &u_qbv_dw::kfx_selectallrow);
    event(QStringLiteral("kfx_notselectallrow"), &u_qbv_dw::kfx_notselectallrow);
    event(QStringLiteral("kfx_shiftselectrow"), &u_qbv_dw::kfx_shiftselectrow);
    event(QStringLiteral("kfx_controlselectrow"), &u_qbv_dw::kfx_controlselectrow);
}

QLineEdit *u_qbv_dw::itemEdit() const
{
    const dw::CellEditor *editor = editing().editor();
    if (!editor || !editor->widget())
        return nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(editor->widget()))
        return line;
    return editor->widget()->findChild<QLineEdit *>();
}

// The line edit's own changes count as the user's typing: the item takes
// them through itemchanged when the edit is accepted.
qint32 u_qbv_dw::kfx_undo()
{
    QLineEdit *line = itemEdit();
    if (!line || line->isReadOnly() || !line->isUndoAvailable())
        return -1;
    line->undo();
    return 1;
}

// Cut, copy, paste and clear go through the control's own, so the item
// takes the change through itemchanged when the edit is accepted.
qint32 u_qbv_dw::kfx_cut()
{
    return cut();
}

qint32 u_qbv_dw::kfx_copy()
{
    if (itemEdit())
        return copy();
    const std::optional<QString> text = shownText();
    if (!text)
        return -1;
    rt::services().clipboard().setText(*text);
    return 1;
}

// The selected rows, or else the one cell, as the grid shows them; nullopt
// when there is neither.
std::optional<QString> u_qbv_dw::shownText() const
{
    const dw::GridModel &model = *view()->model();
    QStringList lines;
    for (long row = getSelectedRow(0); row > 0; row = getSelectedRow(row))
        lines << model.copyText(row);
    if (!lines.isEmpty())
        return lines.join(QLatin1Char('\n'));
    const dw::PointerHit pointed = pointedCell();
    const long row = pointed.row >= 1 ? pointed.row : getRow();
    const QString object = pointed.row >= 1 ? pointed.object : getColumnName();
    if (row < 1)
        return std::nullopt;
    for (int v = 0; v < model.columnCount(); ++v) {
        if (model.objectName(v).compare(object, Qt::CaseInsensitive) == 0)
            return model.copyText(row, v);
    }
    return std::nullopt;
}

bool u_qbv_dw::isCopyKey(QObject *watched, QEvent *event) const
{
    // In an item's edit the edit copies its own selection.
    return event->type() == QEvent::KeyPress && watched == view()->rows()
           && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy);
}

qint32 u_qbv_dw::kfx_paste()
{
    return paste();
}

qint32 u_qbv_dw::kfx_clear()
{
    return clear();
}

qint32 u_qbv_dw::kfx_selectall()
{
    QLineEdit *line = itemEdit();
    if (!line)
        return -1;
    line->selectAll();
    return qint32(line->text().size());
}

long u_qbv_dw::validRowOr(long row) const
{
    return row > 0 && row <= rowCount() ? row : getRow();
}

long u_qbv_dw::menuRow() const
{
    return validRowOr(m_menuRow);
}

qint32 u_qbv_dw::kfx_selectrow(QString)
{
    return selectRow(menuRow(), true);
}

qint32 u_qbv_dw::kfx_notselectrow(QString)
{
    return selectRow(menuRow(), false);
}

qint32 u_qbv_dw::kfx_invertselectrow(QString)
{
    // Every row the other way round: all selected first, then the ones that
    // were selected taken out.
    QList<long> selected;
    for (long row = getSelectedRow(0); row > 0; row = getSelectedRow(row))
        selected << row;
    setRedraw(false);
    selectRow(0, true);
    for (long row : std::as_const(selected))
        selectRow(row, false);
    setRedraw(true);
    return 1;
}

qint32 u_qbv_dw::kfx_selectallrow(QString)
{
    return selectRow(0, true);
}

qint32 u_qbv_dw::kfx_notselectallrow(QString)
{
    return selectRow(0, false);
}

qint32 u_qbv_dw::kfx_shiftselectrow()
{
    // The click has not moved the current row yet: it is where the range starts.
    const long clicked = validRowOr(m_clickedRow);
    const long from = std::min(getRow(), clicked);
    const long to = std::max(getRow(), clicked);
    if (from < 1)
        return -1;
    setRedraw(false);
    selectRow(0, false);
    for (long row = from; row <= to; ++row)
        selectRow(row, true);
    setRedraw(true);
    return 1;
}

qint32 u_qbv_dw::kfx_controlselectrow()
{
    const long clicked = validRowOr(m_clickedRow);
    if (clicked < 1)
        return -1;
    return selectRow(clicked, !isSelected(clicked));
}

bool u_qbv_dw::rightClickOutsideTheRows(QObject *watched, QEvent *event)
{
    // Over the item's edit the edit would show a menu of its own; a press
    // the preview (or a band) does not use arrives at the control itself.
    const dw::CellEditor *editor = editing().editor();
    auto *widgetWatched = qobject_cast<QWidget *>(watched);
    QPoint at;
    long row = 0;
    QString dwo;
    if (event->type() == QEvent::ContextMenu && editor && editor->widget() && widgetWatched
        && (widgetWatched == editor->widget() || editor->widget()->isAncestorOf(widgetWatched))) {
        at = widgetWatched->mapTo(view(), static_cast<QContextMenuEvent *>(event)->pos());
        row = getRow();
        dwo = getColumnName();
    } else if (event->type() == QEvent::MouseButtonPress && watched == widget()
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        at = static_cast<QMouseEvent *>(event)->position().toPoint();
    } else {
        return false;
    }
    const rt::Units u = rt::Units::forScreen();
    triggerEvent(QStringLiteral("rbuttondown"), {rt::Value(qint32(u.pixelsToX(at.x()))),
                                                 rt::Value(qint32(u.pixelsToY(at.y()))), rt::Value(qint32(row)),
                                                 rt::Value(dwo)});
    return true;
}

} // namespace host
