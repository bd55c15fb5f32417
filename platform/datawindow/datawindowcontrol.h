#pragma once

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graph.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/controls/control.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QScrollArea;

namespace dw {

class GraphView;
class EditSession;
class PrintPreview;

// The data window control of a window: it holds a data window and draws it
// with a DataWindowView. Scripts call the data window's operations on the
// control as they are written (dw_1.retrieve(…)), and the control converts to
// its data window wherever one is asked for (gf_update_dw_2table(dw_1, …)).
// Either way the calls that move the current item, save or change the object
// accept the pending edit first (see DataWindow). The control raises the
// runtime's events by name:
//
//   clicked(xpos, ypos, row, dwo)       answer 1: the current row stays
//   doubleclicked(xpos, ypos, row, dwo)
//   rbuttondown(xpos, ypos, row, dwo)
//   rowfocuschanging(currentrow, newrow) answer 1: the row does not change
//   rowfocuschanged(currentrow)
//   retrievestart()                      answer 1: no retrieve, 2: keep the rows
//   retrieveend(rowcount)
//   dberror(sqldbcode, sqlerrtext, sqlsyntax, buffer, row)
//   key(key, keyflags)                   answer 1: the grid does not act on the key
//   mousemove(flags, xpos, ypos)         the pointer moved over the rows
//   buttonclicked(row, actionreturncode, dwo)   a button object was clicked
//   editchanged, itemchanged, itemerror, itemfocuschanged: see EditSession
//
// Columns with a tab sequence above 0 that are not protected take input
// through their edit style; Tab and Shift+Tab move between them (on to the
// next row after the last), Enter to the same column of the next row, the
// arrow and page keys between rows.
//
// xpos and ypos are window units within the control; row is 0 over a heading,
// a band or the empty area below the last row; dwo is the name of the object
// under the pointer (a column, a heading text, a computed field …).
//
// A graph data window shows its graph in place of the rows; its clicks have
// row 0 and the graph's name as dwo.
class DataWindowControl : public rt::Control
{
    Q_OBJECT
public:
    DataWindowControl();
    ~DataWindowControl() override;

    DataWindow &dataWindow() { return dw_; }
    const DataWindow &dataWindow() const { return dw_; }
    operator DataWindow &() { return dw_; }
    operator const DataWindow &() const { return dw_; }

    // --- The data window's operations, as DataWindow documents them ----------
    // The DataObject property.
    bool setDataObject(const QString &name, QString *error = nullptr) { return dw_.setDataObject(name, error); }
    bool setDefinition(Definition definition) { return dw_.setDefinition(std::move(definition)); }
    QString dataObject() const { return dw_.dataObject(); }
    bool hasObject() const { return dw_.hasObject(); }
    const Definition &definition() const { return dw_.definition(); }
    int setTransObject(rt::Transaction *transaction) { return dw_.setTransObject(transaction); }
    rt::Transaction *transObject() const { return dw_.transObject(); }

    long retrieve(const std::vector<rt::Value> &arguments = {}) { return dw_.retrieve(arguments); }
    int reset() { return dw_.reset(); }
    long rowCount() const { return dw_.rowCount(); }
    long filteredCount() const { return dw_.filteredCount(); }
    long deletedCount() const { return dw_.deletedCount(); }
    long modifiedCount() const { return dw_.modifiedCount(); }
    long insertRow(long before) { return dw_.insertRow(before); }
    int deleteRow(long row) { return dw_.deleteRow(row); }

    int columnNumber(const QString &name) const { return dw_.columnNumber(name); }
    QString columnName(int column) const { return dw_.columnName(column); }
    rt::Value getItem(long row, int column, Buffer buffer = Buffer::Primary, bool original = false) const
    {
        return dw_.getItem(row, column, buffer, original);
    }
    rt::Value getItem(long row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const
    {
        return dw_.getItem(row, column, buffer, original);
    }
    QString getItemString(long row, const QString &column) const { return dw_.getItemString(row, column); }
    double getItemNumber(long row, const QString &column) const { return dw_.getItemNumber(row, column); }
    rt::Value getItemDecimal(long row, const QString &column) const { return dw_.getItemDecimal(row, column); }
    rt::Value getItemDate(long row, const QString &column) const { return dw_.getItemDate(row, column); }
    rt::Value getItemTime(long row, const QString &column) const { return dw_.getItemTime(row, column); }
    rt::Value getItemDateTime(long row, const QString &column) const { return dw_.getItemDateTime(row, column); }
    int setItem(long row, int column, const rt::Value &value) { return dw_.setItem(row, column, value); }
    int setItem(long row, const QString &column, const rt::Value &value) { return dw_.setItem(row, column, value); }
    ItemStatus getItemStatus(long row, int column, Buffer buffer = Buffer::Primary) const
    {
        return dw_.getItemStatus(row, column, buffer);
    }
    int setItemStatus(long row, int column, Buffer buffer, ItemStatus status)
    {
        return dw_.setItemStatus(row, column, buffer, status);
    }

    int update(bool accept = true, bool resetFlags = true) { return dw_.update(accept, resetFlags); }
    int resetUpdate() { return dw_.resetUpdate(); }
    UpdatePlan plannedUpdate() const { return dw_.plannedUpdate(); }

    int setFilter(const QString &expression) { return dw_.setFilter(expression); }
    int filter() { return dw_.filter(); }
    int setSort(const QString &criteria) { return dw_.setSort(criteria); }
    int sort() { return dw_.sort(); }
    QString filterText() const { return dw_.filterText(); }
    QString sortText() const { return dw_.sortText(); }
    long find(const QString &expression, long start, long end) const { return dw_.find(expression, start, end); }

    int selectRow(long row, bool selected) { return dw_.selectRow(row, selected); }
    bool isSelected(long row) const { return dw_.isSelected(row); }
    long getSelectedRow(long after) const { return dw_.getSelectedRow(after); }
    long getRow() const { return dw_.getRow(); }
    int setRow(long row) { return dw_.setRow(row); }
    int scrollToRow(long row) { return dw_.scrollToRow(row); }
    int setColumn(int column) { return dw_.setColumn(column); }
    int setColumn(const QString &column) { return dw_.setColumn(column); }
    int getColumn() const { return dw_.getColumn(); }
    QString getColumnName() const { return dw_.getColumnName(); }

    QString describe(const QString &request) const { return dw_.describe(request); }
    QString modify(const QString &text) { return dw_.modify(text); }
    // QObject has a setProperty of its own; this one is the data window's.
    bool setProperty(const QString &path, const Property &value, QString *error = nullptr)
    {
        return dw_.setProperty(path, value, error);
    }
    bool setObjectText(const QString &object, const QString &text) { return dw_.setObjectText(object, text); }
    QString getSQLSelect() const { return dw_.getSQLSelect(); }
    int setSQLSelect(const QString &select) { return dw_.setSQLSelect(select); }
    rt::Value evaluate(const QString &expression, long row, QString *error = nullptr) const
    {
        return dw_.evaluate(expression, row, error);
    }
    QString lookupDisplay(int column, long row) const { return dw_.lookupDisplay(column, row); }
    QString displayValue(int column, const rt::Value &value) const { return dw_.displayValue(column, value); }
    std::optional<QString> codeTableText(int column, const rt::Value &value) const
    {
        return dw_.codeTableText(column, value);
    }

    int shareData(DataWindow &secondary) { return dw_.shareData(secondary); }
    int shareDataOff() { return dw_.shareDataOff(); }
    int rowsCopy(long start, long end, Buffer from, DataWindow &target, long before, Buffer to)
    {
        return dw_.rowsCopy(start, end, from, target, before, to);
    }
    int rowsMove(long start, long end, Buffer from, DataWindow &target, long before, Buffer to)
    {
        return dw_.rowsMove(start, end, from, target, before, to);
    }
    DataWindow *getChild(const QString &column) { return dw_.getChild(column); }
    long pivot(const DataSet &source) { return dw_.pivot(source); }
    const Crosstab *crosstab() const { return dw_.crosstab(); }
    quint64 version() const { return dw_.version(); }
    const PageMap &pageMap() const { return dw_.pageMap(); }
    const DataSet &data() const { return dw_.data(); }
    long retrievalArgumentCount() const { return dw_.retrievalArgumentCount(); }
    const rt::Value &retrievalArgument(int index) const { return dw_.retrievalArgument(index); }

    // --- The control ---------------------------------------------------------
    // Redraw off gathers the changes; on draws them once.
    void setRedraw(bool on);

    DataWindowView *view() const { return view_; }
    // Shown instead of the grid while DataWindow.Print.Preview is yes.
    PrintPreview *preview() const { return preview_; }
    bool isPreviewing() const;

    // As a user's mouse does: the events, then the row change they allow.
    void clickAt(const QPoint &viewPos);
    void doubleClickAt(const QPoint &viewPos);

    // --- Graph -------------------------------------------------------------
    // Shown instead of the rows while the data window is a graph; else nullptr.
    GraphView *graphView() const { return graphView_; }
    // ObjectAtPointer: the part of the graph under the pointer (where the
    // mouse event being handled happened), with its series and data point;
    // nullopt outside the graph or for a graph that is not shown.
    std::optional<GraphObjectType> objectAtPointer(const QString &graph, int &series, int &point) const;
    // The graph's category and series names and values, numbered from 1;
    // empty or 0 for a number it does not have.
    QString categoryName(const QString &graph, int category) const;
    QString seriesName(const QString &graph, int series) const;
    double getData(const QString &graph, int series, int point) const;
    // The primary rows a data point is drawn from, in their order; empty for
    // a point the graph does not have.
    std::vector<long> graphRows(const QString &graph, int series, int point) const;
    // Puts the graph's picture, as it shows, on the clipboard; 1, or -1 for
    // a graph that is not shown.
    int clipboard(const QString &graph);
    // Print(): a graph data window prints its graph as it shows, any other
    // its pages; 1, or -1 with the reason in error.
    int print(QString *error = nullptr);

    // --- Editing: the user's text in the edit over the current item ----------
    int acceptText();
    // The text of the edit over the current item.
    QString getText() const;
    int setText(const QString &text);
    // From start (the first character is 1), length characters; answers the
    // number selected.
    int selectText(int start, int length);
    QString selectedText() const;
    // Where the selection begins in the edit's text (the first character is
    // 1), or the cursor when nothing is selected; 0 without an edit.
    int selectedStart() const;
    // Copy, Cut, Paste and Clear of the edit's selection through the clipboard.
    int copy() const;
    int cut();
    int paste();
    int clear();
    // The object under the mouse pointer and its row, as "name\trow"; "" over nothing.
    QString getObjectAtPointer() const;
    // The cell the user last clicked with either button, until the rows or
    // the object change (row 0: none since).
    PointerHit pointedCell() const { return pointed_; }
    EditSession &editing() const { return *edit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataWindow dw_;
    DataWindowView *view_ = nullptr;      // owned by the control's widget
    PrintPreview *preview_ = nullptr;     // made the first time it is asked for
    QScrollArea *previewArea_ = nullptr;  // around the preview
    GraphView *graphView_ = nullptr;      // made when the object is a graph
    std::optional<QPoint> pointer_;       // of the mouse event being handled
    PointerHit pointed_;
    std::unique_ptr<EditSession> edit_;
    bool userSizing_ = false;             // while a column the user sized takes its width
    bool widgetsGone_ = false;            // once the control's widget has started to go
    QMetaObject::Connection focusWatch_;  // the application's focus changes, until the control goes

    void wireEvents();
    void widgetsGoing();
    // Shows the grid or the print preview as DataWindow.Print.Preview says.
    void syncPreview();
    // Shows the graph instead of the rows while the object is a graph.
    void syncGraph();
    GraphData graphOf(const QString &graph) const;
    void objectChanged();
    rt::ValueList pointerArguments(const QPoint &viewPos, long &row) const;
    // A click, double click or move of the mouse over area, placed in base.
    bool pointerEvent(QWidget *area, QWidget *base, QEvent *event);
    // A left click inside the edit over the current item raises clicked.
    void editorClicked(QWidget *where, const QMouseEvent &click);
    bool keyPress(QObject *watched, QKeyEvent &key);
    bool handleKey(QObject *watched, const QKeyEvent &key);
    bool moveRows(int key);
    void focusLeaving(QEvent *event);
    void watchEditor();
};

} // namespace dw
