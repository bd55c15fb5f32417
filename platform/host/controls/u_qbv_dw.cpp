/*
 * Gives the grid its named events, so that menus and window scripts can reach dialogs, printing,
 * saving and row editing with a triggerEvent. The constructor binds the names; a mouse press or
 * key comes in through eventFilter, which tells the window which grid is active before the data
 * window handles the event. The click handlers store the row they were given, and the selection
 * events read it later. Messages to the user come from the print, save and update handlers
 * themselves, so a caller just looks at the answer.
 */
#include "platform/host/controls/u_qbv_dw.h"

#include "platform/datawindow/print.h"
#include "platform/datawindow/saveas.h"
#include "platform/host/controls/gridcommands.h"
#include "platform/host/functions/msg.h"
#include "platform/host/windows/waitbox.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/filedialog.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/runtime/windowregistry.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace host {

u_qbv_dw::u_qbv_dw()
{
    declareClass(QStringLiteral("u_qbv_dw"));
    event(QStringLiteral("kfx_filterdlg"), &u_qbv_dw::kfx_filterdlg);
    event(QStringLiteral("kfx_sortdlg"), &u_qbv_dw::kfx_sortdlg);
    event(QStringLiteral("kfx_finddlg"), &u_qbv_dw::kfx_finddlg);
    event(QStringLiteral("kfx_replacedlg"), &u_qbv_dw::kfx_replacedlg);
    event(QStringLiteral("kfx_pagesetup"), &u_qbv_dw::kfx_pagesetup);
    event(QStringLiteral("kfx_zoom"), &u_qbv_dw::kfx_zoom);
    event(QStringLiteral("kfx_printpreview"), &u_qbv_dw::kfx_printpreview);
    event(QStringLiteral("kfx_print"), &u_qbv_dw::kfx_print);
    event(QStringLiteral("kfx_printersetup"), &u_qbv_dw::kfx_printersetup);
    event(QStringLiteral("kfx_saveasascii"), &u_qbv_dw::kfx_saveasascii);
    event(QStringLiteral("kfx_addrow"), &u_qbv_dw::kfx_addrow);
    event(QStringLiteral("kfx_deleterow"), &u_qbv_dw::kfx_deleterow);
    event(QStringLiteral("kfx_update"), &u_qbv_dw::kfx_update);
    event(QStringLiteral("ue_init"), &u_qbv_dw::ue_init);
    event(QStringLiteral("clicked"), &u_qbv_dw::clicked);
    event(QStringLiteral("doubleclicked"), &u_qbv_dw::doubleclicked);
    event(QStringLiteral("rowfocuschanged"), &u_qbv_dw::rowfocuschanged);
    event(QStringLiteral("rbuttondown"), &u_qbv_dw::rbuttondown);
    registerMenuEvents();
    // A retrieve inside the wait box shows its rows as they come.
    dataWindow().events.retrieveRow = [](long rows) { waitbox::rowsRead(rows); };
}

u_qbv_dw::~u_qbv_dw() = default;

int u_qbv_dw::of_settransobject(rt::Transaction &transaction)
{
    return setTransObject(&transaction);
}

int u_qbv_dw::setFocus()
{
    becomeActive();
    return rt::Control::setFocus();
}

// Does nothing when the grid has no window or its window is not an ActiveGridWindow: the cast then
// gives null.
void u_qbv_dw::becomeActive()
{
    if (auto *window = dynamic_cast<ActiveGridWindow *>(parentWindow()))
        window->setActiveGrid(this);
}

qint32 u_qbv_dw::openDialog(const QString &className)
{
    if (!rt::WindowRegistry::instance().contains(className)) {
        rt::Message &m = rt::message();
        m.StringParm.clear();
        m.DoubleParm = 0;
        return -1;
    }
    return rt::openWindow(className, rt::OpenParm(static_cast<rt::PowerObject *>(this)), parentWindow());
}

qint32 u_qbv_dw::kfx_filterdlg()
{
    return openDialog(QStringLiteral("w_filter"));
}

qint32 u_qbv_dw::kfx_sortdlg()
{
    return openDialog(QStringLiteral("w_sort"));
}

qint32 u_qbv_dw::kfx_finddlg()
{
    return openDialog(QStringLiteral("w_find"));
}

qint32 u_qbv_dw::kfx_replacedlg()
{
    return openDialog(QStringLiteral("w_replace"));
}

qint32 u_qbv_dw::kfx_pagesetup()
{
    return openDialog(QStringLiteral("w_pageset"));
}

// "zoom" matches in any case. "75" sets the preview to 75 percent; "75%" fails the number
// conversion and "0" the range check, so both answer -1 and change nothing. An empty answer of
// modify means it was accepted.
qint32 u_qbv_dw::kfx_zoom(QString request)
{
    if (request.compare(QLatin1String("zoom"), Qt::CaseInsensitive) == 0)
        return openDialog(QStringLiteral("w_zoom"));
    bool number = false;
    const int percent = request.toInt(&number);
    if (!number || percent <= 0)
        return -1;
    return modify(QStringLiteral("DataWindow.Print.Preview.Zoom=%1").arg(percent)).isEmpty() ? 1 : -1;
}

qint32 u_qbv_dw::kfx_printpreview()
{
    const QString preview = isPreviewing() ? QStringLiteral("no") : QStringLiteral("yes");
    return modify(QStringLiteral("DataWindow.Print.Preview=") + preview).isEmpty() ? 1 : -1;
}

qint32 u_qbv_dw::kfx_print()
{
    // The data window's own pages: header on each, page numbers, its paper.
    QString error;
    if (dw::print(*this, rt::services().printer(), &error) != 1) {
        msg(QStringLiteral("错误"), QStringLiteral("\r\n打印失败！") + (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error), 1, 1, 1);
        return -1;
    }
    return 1;
}

qint32 u_qbv_dw::kfx_printersetup()
{
    return rt::services().printer().setup(widget()) ? 1 : 0;
}

// Row 0 in selectRow stands for all rows, so 0 must be turned away first. With row 2 selected, a
// click on row 3 clears row 2 and selects row 3; another click on row 3 deselects it.
bool u_qbv_dw::selectClickedRow(long row)
{
    if (row <= 0)
        return false;
    if (isSelected(row)) {
        selectRow(row, false);
    } else {
        selectRow(0, false);
        selectRow(row, true);
    }
    return true;
}

void u_qbv_dw::selectCurrentRow(long row)
{
    selectRow(0, false);
    selectRow(row, true);
}

qint32 u_qbv_dw::kfx_saveasascii()
{
    rt::FileDialogRequest request;
    request.title = QStringLiteral("另存为文本文件");
    request.extension = QStringLiteral("txt");
    request.filter = QStringLiteral("文本文件 (*.txt),*.txt");
    const rt::FileDialogAnswer answer = rt::services().fileDialog().saveFile(request);
    // A cancelled dialog (0) is passed on as 0, so the caller can tell it from a failure; other
    // results become -1.
    if (answer.result != 1)
        return answer.result == 0 ? 0 : -1;
    QString reason;
    if (dw::saveAs(*this, rt::withDefaultExtension(answer.path, request.extension), dw::SaveAsType::Text, true,
                   &reason)
        != 1) {
        msg(QStringLiteral("错误"), QStringLiteral("\r\n保存文件失败：") + reason, 1, 1, 1);
        return -1;
    }
    return 1;
}

qint32 u_qbv_dw::kfx_addrow()
{
    // Row 0 means behind the last row here.
    const long row = insertRow(0);
    if (row <= 0)
        return -1;
    setRow(row);
    return qint32(row);
}

qint32 u_qbv_dw::kfx_deleterow()
{
    // deleteRow(0) deletes the current row, so there has to be one.
    if (getRow() <= 0)
        return -1;
    return deleteRow(0) == 1 ? 1 : -1;
}

qint32 u_qbv_dw::kfx_update()
{
    // The branches run in order and stop at the first failure: no transaction, a refused update, a
    // failed commit. The error text is taken before the rollback below, because that is another
    // call on the same transaction and could replace it.
    rt::Transaction *transaction = transObject();
    QString failure;
    if (!transaction)
        failure = QStringLiteral("数据窗口没有连接数据库。");
    else if (update(true, true) != 1)
        failure = transaction->sqlErrText();
    else if (transaction->commit() != 0)
        failure = transaction->sqlErrText();
    else
        return 1;
    if (transaction)
        transaction->rollback();
    msg(QStringLiteral("错误"),
        QStringLiteral("\r\n数据保存失败！") + (failure.isEmpty() ? QString() : QStringLiteral("\r\n") + failure), 1, 1,
        1);
    return -1;
}

qint32 u_qbv_dw::clicked(qint32, qint32, qint32 row, QString)
{
    // Kept for kfx_shiftselectrow and kfx_controlselectrow: at this point the current row is still
    // the old one, and the range needs both.
    m_clickedRow = row;
    return 0;
}

qint32 u_qbv_dw::doubleclicked(qint32, qint32, qint32, QString)
{
    return 0;
}

qint32 u_qbv_dw::rowfocuschanged(qint32)
{
    return 0;
}

qint32 u_qbv_dw::rbuttondown(qint32, qint32, qint32 row, QString)
{
    // Stored before the menu pops up, as its items act on this row. A right click outside the rows
    // brings 0, and menuRow then falls back to the current row.
    m_menuRow = row;
    const QString menu = contextMenuClass();
    // The name of the function that hands the grid to the menu differs between the menu classes;
    // the selection menu has its own.
    const QString setParent =
        menu == QLatin1String("m_dw_select") ? QStringLiteral("mf_setparent") : QStringLiteral("of_setparent");
    // Made at the first right click and kept, while showFor runs at each one because the preview
    // may have been switched in between.
    if (!m_commands)
        m_commands = std::make_unique<GridCommands>(*this);
    m_commands->showFor(isPreviewing());
    rt::popContextMenu(m_contextMenu, menu, setParent, *this, m_commands.get());
    return 0;
}

QString u_qbv_dw::contextMenuClass() const
{
    // Tested before the tag, so a grid tagged m_select also gets the view menu while it previews.
    if (isPreviewing())
        return QStringLiteral("m_dw_view");
    if (tag().compare(QLatin1String("m_select"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("m_dw_select");
    return QStringLiteral("m_dw_edit");
}

void u_qbv_dw::keyPressed(QKeyEvent &event)
{
    // A key the inner table did not use travels on to this widget: it has
    // been reported already.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != widget() && widget()->isAncestorOf(focus))
        return;
    raiseKeydown(event);
}

void u_qbv_dw::raiseKeydown(QKeyEvent &key)
{
    trigger(QStringLiteral("ue_keydown"), int(rt::keyCode(key)), rt::keyFlags(key));
}

bool u_qbv_dw::eventFilter(QObject *watched, QEvent *event)
{
    // The order matters. A right click that belongs to the grid is taken before the edit can open
    // its own menu. Focus makes the grid active before the data window reacts to it. Keys to the
    // control itself are left out here, since keyPressed reports those and they would be raised
    // twice.
    if (rightClickOutsideTheRows(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn)
        becomeActive();
    else if (event->type() == QEvent::KeyPress && watched != widget())
        raiseKeydown(static_cast<QKeyEvent &>(*event)); // the user's keys reach the inner table
    const bool copying = isCopyKey(watched, event);
    // The data window gets the copy key first; kfx_copy runs when it leaves the key unused, and
    // the true below keeps the key from going any further.
    if (dw::DataWindowControl::eventFilter(watched, event))
        return true;
    if (!copying)
        return false;
    kfx_copy();
    return true;
}

} // namespace host
