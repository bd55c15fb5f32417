/*
 * Builds the parts that daily report windows share: the day fields, the button strip and the grid
 * below it. A derived window calls createDayControls first, which gives dw_1 its data object and
 * wires export, exit and row selection. It then wires its own retrieve and print buttons and can
 * pass a double click script. setEveryColumn works on the columns of that data object, so it has
 * to come later.
 */
#include "kelvra_report/workreports/w_dayreport.h"

#include "platform/host/windows/windowbuilding.h"

namespace workreports {

w_dayreport::w_dayreport(const QString &title, int minWidth)
    : w_stayreport(title, minWidth)
{
    declareClass(QStringLiteral("w_dayreport"));
}

w_dayreport::~w_dayreport() = default;

void w_dayreport::createDayControls(const QString &report, const QString &jsCaption, const QString &dataObject,
                                    const ButtonPlaces &places)
{
    uo_1.move(30, 20);
    addControl(uo_1);
    cb_save.setTag(QStringLiteral("pic\\ico\\save.ico&保存") + report);
    host::place(cb_save, QStringLiteral("cb_save"), places.save, kButtonY, 150, kButtonHeight);
    addControl(cb_save);
    // The box ends 8 units above the grid, which starts at kStripHeight.
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    cb_js.setText(jsCaption);
    cb_js.setTag(QStringLiteral("pic\\ico\\find.ico&按日期检索") + report);
    host::place(cb_js, QStringLiteral("cb_js"), places.js, kButtonY, 290, kButtonHeight);
    addControl(cb_js);
    cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印") + report);
    host::place(cb_print, QStringLiteral("cb_print"), places.print, kButtonY, 150, kButtonHeight);
    addControl(cb_print);
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出") + report);
    host::place(cb_exit, QStringLiteral("cb_exit"), places.exit, kButtonY, 150, kButtonHeight);
    addControl(cb_exit);
    dw_1.setDataObject(dataObject);
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);

    wireButton(cb_save, [this] { exportGrid(dw_1); });
    wireExit(cb_exit);
    wireRowSelection(dw_1, true);
    layOut(gb_1, dw_1);
}

void w_dayreport::setEveryColumn(const QString &property, const QString &value)
{
    // Columns are numbered from 1 to the count; without a data object there would be none to set.
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (int n = 1; n <= columns; ++n)
        dw_1.setProperty(dw_1.columnName(n) + QLatin1Char('.') + property, dw::Property{value, {}});
}

void w_dayreport::onDoubleClick(std::function<void(qint32, const QString &)> script)
{
    // The grid's own handler runs first, and a negative answer from it keeps the window's script
    // from running. The arguments are two pointer positions, the row and the object name; the
    // script gets the last two.
    dw_1.setScript(QStringLiteral("doubleclicked"), [this, script = std::move(script)](const rt::ValueList &a) {
        if (dw_1.doubleclicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(), a.value(3).toString()) >= 0)
            script(a.value(2).toLong(), a.value(3).toString());
        return rt::Value();
    });
}

} // namespace workreports
