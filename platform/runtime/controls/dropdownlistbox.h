#pragma once

#include "platform/runtime/controls/editmodified.h"
#include "platform/runtime/controls/listcontrol.h"

class QComboBox;

namespace rt {

// A drop-down list. Raises selectionchanged (index) when the user chooses an
// item, editchanged while the user types into an editable one, and modified
// when the user commits a change (see EditModified).
class DropDownListBox : public ListControl
{
    Q_OBJECT
public:
    DropDownListBox();

    QString text() const;
    // Selects the item of that text; an editable list shows any text.
    void setText(const QString &text);

    bool allowEdit() const;
    void setAllowEdit(bool on);
    // The height of the opened list, in window units.
    void setListHeight(int height);

    using ListControl::selectItem;
    // Selects the item; answers the index, -1 when out of range.
    int selectItem(int index);
    int selectedIndex() const;

    void commitEdit() override;

protected:
    int count() const override;
    QString textAt(int row) const override;
    void insertAt(int row, const QString &text) override;
    void removeAt(int row) override;
    void removeAll() override;
    void makeCurrent(int row) override;

    void keyPressed(QKeyEvent &event) override;

private:
    QComboBox *box() const;

    EditModified m_modified;
};

} // namespace rt
