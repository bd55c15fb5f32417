#pragma once

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graph.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/controls/control.h"

#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace dw {

class GraphView;
class EditSession;
class PrintPreview;

// The data window control of a window: a data window (every operation of
// DataWindow, called on the control as scripts call them: dw_1.retrieve(…))
// drawn by a DataWindowView, raising the runtime's events by name:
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
class DataWindowControl : public rt::Control, public DataWindow
{
    Q_OBJECT
public:
    DataWindowControl();
    ~DataWindowControl() override;

    // The DataObject property.
    bool setDataObject(const QString &name, QString *error = nullptr);
    void setDefinition(Definition definition);
    // QObject has a setProperty of its own; this one is the data window's.
    bool setProperty(const QString &path, const Property &value, QString *error = nullptr);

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
    // Puts the graph's picture, as it shows, on the clipboard; 1, or -1 for
    // a graph that is not shown.
    int clipboard(const QString &graph);
    // Print(): a graph data window prints its graph as it shows, any other
    // its pages; 1, or -1 with the reason in error.
    int print(QString *error = nullptr);
    // --- Editing: the user's moves go through the pending edit --------------
    // These hide the data window's own: on the control a row or column change
    // first accepts the edit and raises the item events.
    int setRow(long row);
    int scrollToRow(long row) { return setRow(row); }
    int setColumn(int column);
    int setColumn(const QString &column);
    // Accepts the pending edit first when accept is set.
    int update(bool accept = true, bool resetFlags = true);

    int acceptText();
    // The text of the edit over the current item.
    QString getText() const;
    int setText(const QString &text);
    // From start (the first character is 1), length characters; answers the
    // number selected.
    int selectText(int start, int length);
    QString selectedText() const;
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
    DataWindowView *view_ = nullptr;      // owned by the control's widget
    PrintPreview *preview_ = nullptr;     // made the first time it is asked for
    GraphView *graphView_ = nullptr;      // made when the object is a graph
    std::optional<QPoint> pointer_;       // of the mouse event being handled
    PointerHit pointed_;
    std::unique_ptr<EditSession> edit_;

    void wireEvents();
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
