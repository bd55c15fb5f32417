/*
 * Answers questions about the chosen printer by asking the runtime's printer service anew at each
 * call, and translates its paper and tray codes into names and measures. Only the table of
 * supported papers is kept in the object, and it stays as it was until it is filled again.
 */
#include "platform/host/objects/n_tpn_printer.h"

#include "platform/runtime/services/services.h"

#include <QPageSize>

#include <cmath>

namespace host {

namespace {

const QString kUnknownPaper = QStringLiteral("未知规格的纸张");
const QString kDefaultPrinter = QStringLiteral("默认打印机");

} // namespace

qint32 n_tpn_printer::of_printersetupdlg(QWidget *owner, quint32)
{
    return rt::services().printer().setup(owner) ? 1 : 0;
}

QString n_tpn_printer::of_getpbprinter() const
{
    const QString name = rt::services().printer().printerName();
    return name.isEmpty() ? kDefaultPrinter : name;
}

void n_tpn_printer::of_checksuppaper(const QString &)
{
    // Cleared first, or papers of a printer chosen earlier would stay marked.
    ib_papersize.fill(false);
    for (const int code : rt::services().printer().paper().paperSizes) {
        // The bounds keep the write inside the array's 257 entries and leave index 0 false; a code
        // such as 300 is passed over.
        if (code >= 1 && code <= 256)
            ib_papersize[size_t(code)] = true;
    }
}

QString n_tpn_printer::of_getpapername(int code) const
{
    // Qt looks the code up among the Windows paper numbers and answers Custom when it finds none.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (code < 1 || id == QPageSize::Custom)
        return kUnknownPaper;
    return QPageSize::name(id);
}

qint32 n_tpn_printer::of_getpapersize(const QString &, qint32 &size, qint32 &width, qint32 &height) const
{
    // Set before the paper is looked up, so a caller that gets -1 still learns the code, with both
    // measures at 0.
    size = rt::services().printer().paper().paperSize;
    width = 0;
    height = 0;
    const QPageSize::PageSizeId id = QPageSize::id(size);
    if (size < 1 || id == QPageSize::Custom)
        return -1;
    const QSizeF millimetres = QPageSize::size(id, QPageSize::Millimeter);
    // Tenths of a millimetre: A3, 297 by 420 mm, gives 2970 and 4200. Rounding keeps a value just
    // below a whole number from losing a tenth.
    width = qint32(std::lround(millimetres.width() * 10));
    height = qint32(std::lround(millimetres.height() * 10));
    return 1;
}

qint32 n_tpn_printer::of_getsource(const QString &) const
{
    return rt::services().printer().paper().paperSource;
}

QString n_tpn_printer::of_getsourcename(int code) const
{
    // The desktop's names of its paper sources; 12 and 13 it leaves unnamed.
    static const QString names[] = {
        QStringLiteral("上层纸盒"),   QStringLiteral("下层纸盒"),   QStringLiteral("中层纸盒"),
        QStringLiteral("手动送纸"),   QStringLiteral("信封"),       QStringLiteral("手动送信封"),
        QStringLiteral("自动选择"),   QStringLiteral("拖拉机式送纸"), QStringLiteral("小尺寸纸张"),
        QStringLiteral("大尺寸纸张"), QStringLiteral("大容量纸盒"), QString(),
        QString(),                    QStringLiteral("纸盒"),       QStringLiteral("表单来源"),
    };
    // Codes start at 1 and the table at 0, so 7 reads names[6]. An unnamed or unlisted code falls
    // through to the numbered text, as 12 gives "纸张来源 12".
    if (code >= 1 && code <= int(std::size(names)) && !names[code - 1].isEmpty())
        return names[code - 1];
    return QStringLiteral("纸张来源 %1").arg(code);
}

qint32 n_tpn_printer::of_getpaperorientation(const QString &) const
{
    return rt::services().printer().paper().orientation == QPageLayout::Landscape ? 2 : 1;
}

} // namespace host
