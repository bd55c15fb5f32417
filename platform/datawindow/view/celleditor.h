#pragma once

#include "platform/datawindow/definition.h"
#include "platform/datawindow/editstyle.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace rt {
class EditMask;
}

namespace dw {

// The edit control over the current item: a line edit (plain or through the
// column's mask), a drop-down of choices, or a row of radio buttons, set up
// as the column's edit properties say. A check box needs none: the grid
// toggles it where it is drawn. The editor only holds text; what the text
// means and when it becomes the item is the edit session's business.
class CellEditor
{
public:
    CellEditor(const Column &column, std::vector<CodeEntry> choices, QWidget *parent);
    ~CellEditor();
    CellEditor(const CellEditor &) = delete;
    CellEditor &operator=(const CellEditor &) = delete;

    // The widget to place over the item; nullptr for a check box.
    QWidget *widget() const { return widget_; }
    EditStyle style() const { return style_; }

    QString text() const;
    // Shows the text as set by code: no edit of the user's.
    void setText(const QString &text);
    // Selects length characters from start (the first is 1); answers how many
    // are selected, 0 where the editor has no text to select.
    int selectText(int start, int length);
    QString selectedText() const;
    // Where the selection begins (the first character is 1), or the cursor
    // when nothing is selected; 0 where the editor has no text to select.
    int selectedStart() const;
    // Puts the text in place of the selection (at the cursor when there is
    // none); false where the editor has no text to change.
    bool replaceSelection(const QString &text);
    // A drop-down's list is open: the arrow keys move in it.
    bool isListShown() const;
    // Radio buttons pick the choice under the point (in the editor widget's
    // coordinates) as a click there does; false where nothing was picked.
    bool pickChoiceAt(const QPoint &pos);
    // The list of a drop-down data window, read again before it opens.
    void setChoices(std::vector<CodeEntry> choices);

    std::function<void()> onEdited;   // the user changed the text
    std::function<void()> onChosen;   // the user picked one of the choices
    std::function<void()> onListOpening;

private:
    EditStyle style_;
    std::vector<CodeEntry> choices_;
    QPointer<QWidget> widget_;
    std::unique_ptr<rt::EditMask> mask_;   // owns widget_ for a masked edit
    QLineEdit *line_ = nullptr;            // the text part, where there is one
    QComboBox *combo_ = nullptr;

    void makeLineEdit(const Column &column, QWidget *parent);
    void makeMaskedEdit(const Column &column, QWidget *parent);
    void makeDropDown(const Column &column, QWidget *parent);
    void makeRadioButtons(QWidget *parent);
    void fillDropDown();
};

} // namespace dw
