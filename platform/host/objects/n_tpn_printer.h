#pragma once

#include <QString>

#include <array>

class QWidget;

namespace host {

// The host's printer object, over the runtime's printer service: the printer
// set-up dialog and what the chosen printer prints on. Papers and trays are
// numbered as a data window's print.paper.size and print.paper.source number
// them (9 A4, 8 A3 …; 1 upper tray, 7 automatic …). The printer text that
// of_getpbprinter answers names the chosen printer; every call that takes one
// asks about the printer chosen now.
class n_tpn_printer
{
public:
    // The set-up dialog, owned by the window; 1 when the user confirmed.
    qint32 of_printersetupdlg(QWidget *owner, quint32 flags = 0);
    QString of_getpbprinter() const;

    // Fills ib_papersize: true for each paper code (1 to 256) the printer takes.
    void of_checksuppaper(const QString &printer);
    std::array<bool, 257> ib_papersize{};   // indexes 1 to 256

    // The paper's name, "未知规格的纸张" when none is known for the code.
    QString of_getpapername(int code) const;
    // size is the printer's paper (0 when it has none), width and height that
    // paper in tenths of a millimetre; answers 1, or -1 without a paper.
    qint32 of_getpapersize(const QString &printer, qint32 &size, qint32 &width, qint32 &height) const;
    qint32 of_getsource(const QString &printer) const;
    QString of_getsourcename(int code) const;
    // 1 portrait, 2 landscape.
    qint32 of_getpaperorientation(const QString &printer) const;
};

} // namespace host
