#pragma once

#include "platform/runtime/controls/treeview.h"

#include <QString>

namespace host {

// The system's tree view. Its state pictures are the host's four: 1 an empty
// check box ("PIC\BMP\state0.bmp"), 2 a ticked one ("SelectAll!"), 3 and 4 a
// radio button off and on ("radio0.bmp", "radio1.bmp"); a file of that name
// in the program folder is shown instead of the host's drawing. A click on an
// item's state picture switches it between 1 and 2 and sets ib_stateclick
// before the window's clicked runs.
class u_qbv_tv : public rt::TreeView
{
    Q_OBJECT
public:
    u_qbv_tv();

    // Adds a picture to the tree's picture list by the name a window gives
    // it: a file of the program folder, or one of the stock pictures the
    // windows name ("SetDefaultClass!", "Menu5!", "Custom026!"), which the
    // host draws. Answers its index.
    int of_addpicture(const QString &name);

    // Fills the tree from the rows of a data window object, retrieved on
    // sqlca without arguments: its first column is an item's data, its second
    // the item's label, its third the data of the item above it. A row whose
    // parent is empty, the root key, or no row's data stands at the top; rows
    // keep the object's order among their siblings.
    //   expandLevel  the levels shown open (0: every item collapsed)
    //   parents      the number of rows with a parent that the caller counted;
    //                0 lays every row out at the top level
    //   checkBoxes   items carry state picture 1, to be ticked
    //   selectRow    the row whose item is selected afterwards (< 1: none)
    // The tree given is filled (the system passes the tree itself). Answers
    // the number of items made, or -1 when the object cannot be read.
    qint32 of_buildtree(u_qbv_tv &tree, const QString &dataObject, qint32 expandLevel, qint64 parents,
                        const QString &rootKey, bool checkBoxes, qint64 selectRow);

    virtual qint32 clicked(qint32 handle);

    // The last click hit the clicked item's state picture.
    bool ib_stateclick = false;
};

} // namespace host
