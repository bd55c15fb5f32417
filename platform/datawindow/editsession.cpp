/*
 * Carries the user's typing from the editor over the current item into that item, and moves the
 * focus between items. Text arrives through the editor's callbacks or setText, which set
 * modified_; acceptText turns it into column data, and commit asks the control's events before
 * setItem stores it. placeEditor builds the editor for the current item and raises generation_, so
 * callbacks and commits that began under an earlier editor can see they are out of date. moveTo
 * accepts first and moves second; while moving_ is set, rowChanged and columnChanged do nothing,
 * and moveTo places the editor itself after both changes.
 */
#include "platform/datawindow/editsession.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/editstyle.h"
#include "platform/datawindow/view/celleditor.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"

#include <algorithm>

namespace dw {

EditSession::EditSession(DataWindow &dw, rt::PowerObject &control, DataWindowView &view)
    : dw_(dw), control_(control), view_(view)
{
}

EditSession::~EditSession() = default;

QString EditSession::dwo() const
{
    return dw_.columnName(column_);
}

int EditSession::acceptText()
{
    if (!editor_ || !modified_)
        return 1;
    // modified_ stays true while itemchanged runs, so without this branch a script calling
    // acceptText there would raise itemchanged again from inside itself.
    if (validating_) {
        // itemchanged asking for the item it is told about: it gets the new value.
        if (pending_)
            dw_.setItem(row_, column_, *pending_);
        return 1;
    }
    return commit(dataText(dw_, column_, editor_->text()));
}

int EditSession::commit(const QString &data)
{
    // Copies, because a script may move the focus during the events below and placeEditor then
    // overwrites row_ and column_.
    const long row = row_;
    const int column = column_;
    if (row < 1 || row > dw_.rowCount() || column < 1)
        return 1;
    const Column &c = dw_.definition().columns[size_t(column - 1)];
    const std::optional<rt::Value> value = itemValue(c, data);
    const rt::ValueList args{rt::Value(qint32(row)), rt::Value(c.name), rt::Value(data)};
    if (!value) {
        const long answer = control_.triggerEvent(QStringLiteral("itemerror"), args).toLong();
        if (answer == 2 || answer == 3) {
            dropText();
            return 1;
        }
        // Answer 0 alone shows the message; 1 refuses silently. Both leave the typed text in the
        // edit, still pending.
        if (answer == 0)
            rt::messageBox(QStringLiteral("数据窗口错误"),
                           QStringLiteral("项目“%1”未通过有效性检查。").arg(data), rt::MessageIcon::StopSign);
        return -1;
    }
    // If the script causes a new editor to be placed, this number no longer matches afterwards,
    // and modified_, which then belongs to the new editor, is left alone.
    const quint64 generation = generation_;
    validating_ = true;
    pending_ = value;
    const long answer = control_.triggerEvent(QStringLiteral("itemchanged"), args).toLong();
    validating_ = false;
    pending_.reset();
    // The script may have moved the focus; the item it was asked about is still row, column.
    const bool sameEditor = generation == generation_;
    if (answer == 1)
        return -1;
    if (answer == 2) {
        // Not set, and no longer pending: the text stays in sight until the focus moves on.
        if (sameEditor)
            modified_ = false;
        return 1;
    }
    // For a typed edit modified_ is still true here, which makes itemChanged leave the editor
    // alone; cleared before the call, it would let the stored value replace the typed text.
    if (dw_.setItem(row, column, *value) != 1)
        return -1;
    // The edit keeps the text as typed: a script that accepts after every
    // keystroke must not have "36." turned into "36" under the user's fingers.
    if (sameEditor)
        modified_ = false;
    return 1;
}

void EditSession::dropText()
{
    modified_ = false;
    if (editor_)
        editor_->setText(editText(dw_, row_, column_));
}

QString EditSession::getText() const
{
    if (editor_)
        return editor_->text();
    // A check box has no editor, so its text comes from the item; with no current item the result
    // is empty.
    if (row_ >= 1 && row_ <= dw_.rowCount() && column_ >= 1)
        return editText(dw_, row_, column_);
    return QString();
}

int EditSession::setText(const QString &text)
{
    if (!editor_)
        return -1;
    editor_->setText(text);
    modified_ = true;
    return 1;
}

int EditSession::selectText(int start, int length)
{
    return editor_ ? editor_->selectText(start, length) : 0;
}

QString EditSession::selectedText() const
{
    return editor_ ? editor_->selectedText() : QString();
}

int EditSession::selectedStart() const
{
    return editor_ ? editor_->selectedStart() : 0;
}

int EditSession::copy() const
{
    if (!editor_)
        return -1;
    const QString text = editor_->selectedText();
    if (!text.isEmpty())
        rt::services().clipboard().setText(text);
    return int(text.size());
}

int EditSession::cut()
{
    const int copied = copy();
    return copied > 0 ? clear() : copied;
}

int EditSession::paste()
{
    const QString text = rt::services().clipboard().text();
    if (!editor_ || !editor_->replaceSelection(text))
        return -1;
    modified_ = true;
    return int(text.size());
}

int EditSession::clear()
{
    if (!editor_)
        return -1;
    const int selected = int(editor_->selectedText().size());
    if (selected == 0)
        return 0;
    if (!editor_->replaceSelection(QString()))
        return -1;
    modified_ = true;
    return selected;
}

int EditSession::moveTo(long row, int column)
{
    if (row < 1 || row > dw_.rowCount())
        return -1;
    // The row is checked before this, so a move to a row that does not exist raises no
    // itemchanged.
    if (acceptText() != 1)
        return -1;
    // Read after the accept, because the itemchanged script may itself have changed the current
    // item.
    const long oldRow = dw_.getRow();
    const int oldColumn = dw_.getColumn();
    moving_ = true;
    const int moved = row != oldRow ? dw_.setRow(row) : 1;
    if (moved == 1 && column >= 1 && column != oldColumn)
        dw_.setColumn(column);
    moving_ = false;
    if (moved != 1)
        return -1;
    if (row != oldRow || column != oldColumn || !editor_)
        focusChanged(oldRow, oldColumn);
    return 1;
}

void EditSession::focusChanged(long oldRow, int oldColumn)
{
    placeEditor();
    const long row = dw_.getRow();
    const int column = dw_.getColumn();
    // Compares where the focus really landed, so a column that setColumn did not take raises no
    // event. The editor is already in place, and a script can use it.
    if ((row != oldRow || column != oldColumn) && row >= 1 && column >= 1)
        control_.triggerEvent(QStringLiteral("itemfocuschanged"),
                              {rt::Value(qint32(row)), rt::Value(dw_.columnName(column))});
}

bool EditSession::tab(bool forward)
{
    std::vector<int> columns = tabColumns(dw_.definition());
    if (columns.empty())
        return false;
    // Reversed, the list lets one loop serve both directions: with columns 1, 2, 3 and the focus
    // on 2, Shift+Tab searches 3, 2, 1 and finds 1 after 2.
    if (!forward)
        std::reverse(columns.begin(), columns.end());
    const long row = dw_.getRow();
    const auto at = std::find(columns.begin(), columns.end(), dw_.getColumn());
    for (auto it = at == columns.end() ? columns.begin() : at + 1; it != columns.end(); ++it) {
        if (isEditable(dw_, row, *it)) {
            moveTo(row, *it);
            return true;
        }
    }
    // Past the row's last item: the first of the next row (the last of the previous).
    const long next = row + (forward ? 1 : -1);
    if (next >= 1 && next <= dw_.rowCount()) {
        for (int c : columns) {
            if (isEditable(dw_, next, c)) {
                moveTo(next, c);
                return true;
            }
        }
    }
    acceptText();
    return true;
}

void EditSession::enter()
{
    const long row = dw_.getRow();
    if (row >= 1 && row < dw_.rowCount())
        moveTo(row + 1, dw_.getColumn());
    else
        acceptText();
}

bool EditSession::currentIsCheckBox() const
{
    const int column = dw_.getColumn();
    return column >= 1 && isEditable(dw_, dw_.getRow(), column)
           && editStyle(dw_.definition().columns[size_t(column - 1)]) == EditStyle::CheckBox;
}

void EditSession::toggleCheckBox()
{
    if (!currentIsCheckBox())
        return;
    const Column &c = dw_.definition().columns[size_t(column_ - 1)];
    const QString on = c.props.value(QStringLiteral("checkbox.on"), QStringLiteral("1"));
    const QString off = c.props.value(QStringLiteral("checkbox.off"), QStringLiteral("0"));
    const rt::Value value = dw_.getItem(row_, column_);
    // Goes to commit directly, as acceptText returns at once without an editor. A null item counts
    // as off, so the first toggle sets the on value.
    commit(!value.isNull() && value.toString() == on ? off : on);
}

void EditSession::refresh()
{
    const bool sameItem = row_ == dw_.getRow() && column_ == dw_.getColumn();
    if (editor_ && modified_ && sameItem && isEditable(dw_, row_, column_))
        return;   // the view keeps the edit over its item; the user's text stays
    placeEditor();
}

void EditSession::rowChanged()
{
    if (moving_)
        return;
    // row_ and column_ still name the item being left, because placeEditor has not run yet.
    focusChanged(row_, column_);
}

void EditSession::columnChanged()
{
    if (moving_)
        return;
    focusChanged(row_, column_);
}

void EditSession::itemChanged(long row, int column)
{
    if (editor_ && !modified_ && row == row_ && column == column_)
        editor_->setText(editText(dw_, row_, column_));
}

void EditSession::placeEditor()
{
    // Raised before makeEditor runs, so the new callbacks capture the new number. An edit not
    // accepted by now is given up.
    ++generation_;
    modified_ = false;
    row_ = dw_.getRow();
    column_ = dw_.getColumn();
    std::unique_ptr<CellEditor> next;
    if (column_ >= 1 && isEditable(dw_, row_, column_)) {
        const Column &c = dw_.definition().columns[size_t(column_ - 1)];
        if (editStyle(c) != EditStyle::CheckBox)
            next = makeEditor(c);
    }
    // The view receives the new widget, or null, before the assignment below destroys the old
    // editor.
    view_.setEditor(next ? next->widget() : nullptr, row_, column_);
    editor_ = std::move(next);
}

std::unique_ptr<CellEditor> EditSession::makeEditor(const Column &column)
{
    auto editor = std::make_unique<CellEditor>(column, editChoices(dw_, column_), &view_);
    // Filled before the callbacks are set, so the initial text is not reported as the user's edit.
    editor->setText(editText(dw_, row_, column_));
    const quint64 generation = generation_;
    editor->onEdited = [this, generation] {
        if (generation != generation_)
            return;
        modified_ = true;
        control_.triggerEvent(QStringLiteral("editchanged"),
                              {rt::Value(qint32(row_)), rt::Value(dwo()), rt::Value(editor_->text())});
    };
    // A choice from a list is an accepted change at once, as a check box's is.
    editor->onChosen = [this, generation] {
        if (generation != generation_)
            return;
        modified_ = true;
        acceptText();
    };
    // Reads the choices again, since a child's rows may be filled in after the editor was made.
    editor->onListOpening = [this, generation] {
        if (generation == generation_ && editor_)
            editor_->setChoices(editChoices(dw_, column_));
    };
    return editor;
}

} // namespace dw
