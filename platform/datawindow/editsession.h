#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

#include <QString>

#include <memory>
#include <optional>

namespace dw {

class CellEditor;
class DataWindow;
class DataWindowView;
struct Column;

// The user's editing in a data window control: the edit over the current
// item, what becomes of its text, and the moves between items, with the
// runtime's events in the runtime's order:
//
//   editchanged(row, dwo, data)       each change the user makes to the text
//   itemerror(row, dwo, data)         the text is no value of the column:
//                                     0 refuse with a message, 1 refuse
//                                     silently, 2 and 3 drop the text and let
//                                     the focus move
//   itemchanged(row, dwo, data)       before a changed item is set: 0 set it,
//                                     1 refuse (the focus stays), 2 keep the
//                                     edit without setting the item and let
//                                     the focus move
//   itemfocuschanged(row, dwo)        another item became current
//
// data is the item's new data as text (a code table's data value, not the
// text it shows). A pending edit becomes the item on AcceptText, on a move to
// another item (Tab, Enter, arrows, a click, SetRow, SetColumn) and when the
// focus leaves the control; the move happens only once it is accepted.
class EditSession
{
public:
    // The edit over the data window's current item, in the view; the runtime's
    // events go to the control that shows them.
    EditSession(DataWindow &dw, rt::PowerObject &control, DataWindowView &view);
    ~EditSession();

    // 1 when there is nothing to accept or the item took the text; -1 when
    // itemerror or itemchanged refused it.
    int acceptText();
    QString getText() const;
    // The edit's text, as if the user had typed it: 1, or -1 without an edit.
    int setText(const QString &text);
    int selectText(int start, int length);
    QString selectedText() const;
    int selectedStart() const;
    // The clipboard commands on the edit's selection: the number of
    // characters copied, cut, pasted or cleared; 0 when there were none, -1
    // without an edit that holds text.
    int copy() const;
    int cut();
    int paste();
    int clear();

    // Makes the item current as the user's moves do: accepts the pending edit,
    // changes the row (which rowfocuschanging may refuse), then the column.
    // 1 when the focus is on the item, -1 when something refused.
    int moveTo(long row, int column);
    // Tab (forward) and Shift+Tab: the next item in tab order that the user
    // may change, in this row, else in the next (previous) row; the pending
    // edit is accepted either way. False when there is no column to tab to.
    bool tab(bool forward);
    // Enter: the same column of the next row, or only the accept on the last.
    void enter();
    // A click or Space on the current item's check box: the other of its on
    // and off values, through itemchanged like a typed value.
    void toggleCheckBox();
    bool currentIsCheckBox() const;

    // The control's rows, object or current row changed by other means than
    // the user's moves: the edit goes over the current item afresh (keeping
    // the user's text while the item stays the same).
    void refresh();
    void rowChanged();
    void columnChanged();
    void itemChanged(long row, int column);

    CellEditor *editor() const { return editor_.get(); }
    bool isModified() const { return modified_; }

private:
    DataWindow &dw_;
    rt::PowerObject &control_;
    DataWindowView &view_;
    std::unique_ptr<CellEditor> editor_;
    long row_ = 0;               // the item the editor is over
    int column_ = 0;
    bool modified_ = false;      // the user changed the text since it was set
    bool moving_ = false;        // inside moveTo: the row and column changes are ours
    bool validating_ = false;    // inside itemchanged
    std::optional<rt::Value> pending_;   // the value itemchanged is asked about
    quint64 generation_ = 0;     // a new editor for every item

    void placeEditor();
    std::unique_ptr<CellEditor> makeEditor(const Column &column);
    void focusChanged(long oldRow, int oldColumn);
    // The item takes the data through itemerror and itemchanged: 1 or -1.
    int commit(const QString &data);
    // The edit shows the item again, as if the user had not touched it.
    void dropText();
    QString dwo() const;
};

} // namespace dw
