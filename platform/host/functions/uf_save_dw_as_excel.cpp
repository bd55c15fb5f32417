/*
 * Asks for a file name through the file dialog service, writes the grid there as an xlsx workbook
 * and reports a failure in a message box.
 */
#include "platform/host/functions/uf_save_dw_as_excel.h"

#include "platform/datawindow/saveas.h"
#include "platform/runtime/services/services.h"

namespace host {

int uf_save_dw_as_excel(const dw::DataWindow &grid)
{
    rt::FileDialogRequest request;
    request.title = QStringLiteral("另存为Excel文件");
    request.extension = QStringLiteral("xlsx");
    request.filter = QStringLiteral("Excel文件 (*.xlsx),*.xlsx");
    const rt::FileDialogAnswer answer = rt::services().fileDialog().saveFile(request);
    // Only 1 means a file was chosen. 0 is passed on as a cancel, and another result becomes -1
    // without a message.
    if (answer.result != 1)
        return answer.result == 0 ? 0 : -1;
    QString reason;
    // A name typed without an extension gets one: "counts" is saved as "counts.xlsx".
    if (dw::saveAs(grid, rt::withDefaultExtension(answer.path, request.extension), dw::SaveAsType::Xlsx, true,
                   &reason)
        == 1)
        return 1;
    rt::messageBox(QStringLiteral("错误"), QStringLiteral("\r\n文件保存不成功！\r\n") + reason,
                   rt::MessageIcon::StopSign);
    return -1;
}

} // namespace host
