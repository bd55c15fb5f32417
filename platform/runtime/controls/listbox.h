#pragma once

#include "platform/runtime/controls/listcontrol.h"

class QListWidget;

namespace rt {

// A list of texts. Raises selectionchanged (index) when the user chooses an
// item and doubleclicked (index).
class ListBox : public ListControl
{
    Q_OBJECT
public:
    ListBox();

    bool multiSelect() const;
    void setMultiSelect(bool on);

    using ListControl::selectItem;
    // Selects the item, 0 clearing the selection; -1 when out of range.
    int selectItem(int index);
    // The first selected item's index, -1 when none is.
    int selectedIndex() const;
    QString selectedItem() const;
    bool state(int index) const;
    int setState(int index, bool selected);

protected:
    int count() const override;
    QString textAt(int row) const override;
    void insertAt(int row, const QString &text) override;
    void removeAt(int row) override;
    void removeAll() override;
    void makeCurrent(int row) override;

private:
    QListWidget *list() const;
};

} // namespace rt
