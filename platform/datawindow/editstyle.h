#pragma once

#include "platform/datawindow/definition.h"
#include "platform/runtime/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace dw {

class DataWindow;

// How a column takes input, as a data window object writes it:
//
//   tabsequence: 10            in the Tab order (0 or none: never edited)
//   protect: "0\tif(flag = 1, 0, 1)"   read-only where it is not 0
//   edit: {style: edit | editmask | ddlb | dddw | checkbox | radiobuttons,
//          mask: "yyyy-mm-dd", limit: 20, case: upper | lower | any,
//          password: yes, displayonly: yes, nilisnull: yes,
//          codetable: yes, format: "0.0"}
//   ddlb: {allowedit: yes}     the list also takes typed text
//   dddw: {name: d_child, displaycolumn: mc, datacolumn: dm, allowedit: yes}
//   checkbox: {on: 1, off: 0}
//   values: "shown\tstored/…"  the code table of ddlb, radiobuttons and codetable
enum class EditStyle { Edit, EditMask, DropDownList, DropDownDataWindow, CheckBox, RadioButtons };
EditStyle editStyle(const Column &column);
// The mask of an edit-mask column ("" when it has none).
QString editMask(const Column &column);

// The columns a user reaches with Tab, in tab order: a tab sequence above 0,
// ties in column order.
std::vector<int> tabColumns(const Definition &definition);

// Whether the user may change the item: the column is in the tab order,
// shown, and its protect property (constant or per-row expression) is 0.
bool isEditable(const DataWindow &dw, long row, int column);

// What the column offers to choose from, as display and data texts: its code
// table, or the rows of its drop-down data window (display and data columns).
std::vector<CodeEntry> editChoices(DataWindow &dw, int column);

// The text the item's edit starts with: the display text of a code table or
// drop-down entry, the value through the edit mask or edit.format, else the
// value as plain text ("" for null).
QString editText(DataWindow &dw, long row, int column);

// The data an edit text stands for, as itemchanged receives it: the data value
// of the choice whose display text it is, else the text itself. A masked edit
// holding only the mask's own characters is empty.
QString dataText(DataWindow &dw, int column, const QString &text);

// The data as a value of the column's type; nullopt when it is none (a letter
// in a number column, 2024-02-30 in a date column). Empty data is null, or an
// empty text in a text column unless edit.nilisnull is yes.
std::optional<rt::Value> itemValue(const Column &column, const QString &data);

} // namespace dw
