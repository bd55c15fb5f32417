#pragma once

namespace dw {
class DataWindow;
}

namespace host {

// Asks the user for a workbook file and saves the grid to it as the grid
// shows it, headings first. 1 when saved, 0 when the user chose no file, -1
// when it could not be saved (a message has told the user why; a file that
// was there is left as it was).
int uf_save_dw_as_excel(const dw::DataWindow &grid);

} // namespace host
