#pragma once

#include "platform/datawindow/datawindowcontrol.h"

#include <QString>

#include <memory>
#include <optional>

class QLineEdit;

namespace rt {
class Menu;
class Transaction;
}

namespace host {

class GridCommands;
class u_qbv_dw;

// What a grid needs of its window: the window ancestor keeps the grid that
// last got the focus (w_base's idw_active).
class ActiveGridWindow
{
public:
    virtual void setActiveGrid(u_qbv_dw *grid) = 0;

protected:
    ~ActiveGridWindow() = default;
};

// The system's grid. It opens the framework's grid dialogs on itself by class
// name, with itself in Message.PowerObjectParm, and leaves their answer in
// Message; a dialog class that is not there is not opened and Message is left
// empty, so a caller never reads an earlier dialog's answer as this one's.
// A grid that gets the focus, also by script while hidden, becomes its
// window's idw_active at once.
//
// The right mouse button shows the framework's context menu for the grid, made
// by class name: m_dw_view while the print preview shows, m_dw_select for a
// grid tagged "m_select", m_dw_edit otherwise. The menus' items come back as
// the events below, by name. The grid's own commands follow the menu's
// (GridCommands): find, replace, print preview, page setup and print.
class u_qbv_dw : public dw::DataWindowControl
{
    Q_OBJECT
public:
    u_qbv_dw();
    ~u_qbv_dw() override;

    int of_settransobject(rt::Transaction &transaction);
    // Makes the grid its window's active grid before the focus moves, so a
    // hidden grid, which Qt never focuses, is active too.
    int setFocus();

    // The dialogs, each answering 1 when it opened and -1 when its class is
    // not there.
    virtual qint32 kfx_filterdlg();
    virtual qint32 kfx_sortdlg();
    virtual qint32 kfx_finddlg();
    virtual qint32 kfx_replacedlg();
    virtual qint32 kfx_pagesetup();
    // "zoom" opens the zoom dialog; a percentage ("200", "75" …) becomes the
    // print preview's zoom at once. -1 for anything else.
    virtual qint32 kfx_zoom(QString request);
    // Shows the print preview, or the rows again when it shows.
    virtual qint32 kfx_printpreview();
    // Prints the grid as it shows; 1, or -1 when the printer refused it.
    virtual qint32 kfx_print();
    // The printer's own set-up dialog; 1 when the user confirmed.
    virtual qint32 kfx_printersetup();
    // Asks for a file and saves the rows there as text with headings: 1
    // saved, 0 no file chosen, -1 not saved (the user has been told why).
    virtual qint32 kfx_saveasascii();
    // Appends an empty row and makes it current; answers its number, or -1.
    virtual qint32 kfx_addrow();
    // Deletes the current row; 1, or -1 when there is none.
    virtual qint32 kfx_deleterow();
    // Saves the grid's changes on its transaction and commits them: 1; on a
    // refusal or a database error the work is rolled back, the user is told
    // why, and the answer is -1.
    virtual qint32 kfx_update();
    virtual void ue_init() {}

    // The edit over the current item, as the edit menu asks: the clipboard is
    // the runtime's. Each answers -1 when no item is being edited.
    virtual qint32 kfx_undo();
    virtual qint32 kfx_cut();
    // Copies the edit's selection; where no item is being edited (a grid that
    // only shows), the selected rows as the grid shows them, one line each
    // with its cells joined by tabs, or else the cell last clicked (the
    // current row's current item when none is). Ctrl+C in the rows does the
    // same. 1, or -1 with nothing to copy.
    virtual qint32 kfx_copy();
    virtual qint32 kfx_paste();
    virtual qint32 kfx_clear();
    virtual qint32 kfx_selectall();

    // Row selection, as the selection menu asks (its text "flag" says only
    // that the menu asks): the row the menu was opened on — the current row
    // when it was opened elsewhere — is selected, deselected; all rows are
    // inverted, selected, deselected.
    virtual qint32 kfx_selectrow(QString flag);
    virtual qint32 kfx_notselectrow(QString flag);
    virtual qint32 kfx_invertselectrow(QString flag);
    virtual qint32 kfx_selectallrow(QString flag);
    virtual qint32 kfx_notselectallrow(QString flag);
    // A window's clicked script asks these for a click with Shift or Ctrl
    // held: the rows from the current one to the clicked one become the
    // selection; the clicked row changes its selection.
    virtual qint32 kfx_shiftselectrow();
    virtual qint32 kfx_controlselectrow();
    // What the report windows' row scripts do alike: a click on a row toggles
    // it as the one selected row, a click outside the rows (0 or less)
    // changes nothing, and answers whether it was on a row; a new current row
    // becomes the one selected row.
    bool selectClickedRow(long row);
    void selectCurrentRow(long row);

    // The grid's own handling, which runs before the window's scripts.
    virtual qint32 clicked(qint32 xpos, qint32 ypos, qint32 row, QString dwo);
    virtual qint32 doubleclicked(qint32 xpos, qint32 ypos, qint32 row, QString dwo);
    virtual qint32 rowfocuschanged(qint32 currentrow);
    // Shows the context menu. A window extends this event (extendScript), so
    // its own script runs after the menu has popped up.
    virtual qint32 rbuttondown(qint32 xpos, qint32 ypos, qint32 row, QString dwo);

    // The context menu last shown, kept for the next right click; null before.
    rt::Menu *contextMenu() const { return m_contextMenu.get(); }
    // The grid's own commands shown after it; null before the first right click.
    GridCommands *commands() const { return m_commands.get(); }

    // What the find and replace dialogs remember between openings.
    qint16 ii_column = 0;
    QString is_value;
    bool ib_matchcase = false;
    bool ib_wholeword = false;
    bool ib_up = false;
    QString is_replace = QStringLiteral(""); // a null one is never remembered

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressed(QKeyEvent &event) override;

private:
    std::unique_ptr<rt::Menu> m_contextMenu;
    std::unique_ptr<GridCommands> m_commands;
    long m_menuRow = 0;    // the row the context menu was opened on
    long m_clickedRow = 0; // the row of the last click, before it becomes current

    void registerMenuEvents();
    qint32 openDialog(const QString &className);
    QString contextMenuClass() const;
    QLineEdit *itemEdit() const;
    bool rightClickOutsideTheRows(QObject *watched, QEvent *event);
    long menuRow() const;
    std::optional<QString> shownText() const;
    bool isCopyKey(QObject *watched, QEvent *event) const;
    long validRowOr(long row) const;
    void becomeActive();
    void raiseKeydown(QKeyEvent &key);
};

} // namespace host
