/*
 * Builds the sort dialog on the shared filter frame and turns its lines into one sort text for the
 * opener. The constructor hands its grid to the frame and wires the buttons and the item change;
 * the target grid is read later, in kfx_preopen. OK walks the lines from the top, looks up each
 * column's name in the target and closes with the joined text, while cancelling closes with an
 * empty one.
 */
#include "zivuz/conditions/w_sort.h"

#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {
const rt::WindowClass<w_sort> registered(QStringLiteral("w_sort"));
}

w_sort::w_sort()
{
    declareClass(QStringLiteral("w_sort"));
    setTitle(QStringLiteral("排序条件"));
    dw_sort.setObjectName(QStringLiteral("dw_sort"));
    createControls(dw_sort, QStringLiteral("d_sort"), QStringLiteral("1) 单击“增加”或“删除”按钮增减列表项"),
                   QStringLiteral("2) 单击“确定”按钮以按指定的条件进行排序"));
    cb_save.setEnabled(false);
    cb_tj.setEnabled(false);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
    dw_sort.setScript(QStringLiteral("itemchanged"), [this](const rt::ValueList &a) {
        return rt::Value(dw_sort_itemchanged(a.value(0).toLong(), a.value(1).toString(), a.value(2).toString()));
    });
}

void w_sort::kfx_preopen()
{
    w_filterframe::kfx_preopen();
    openOnTarget();
}

// The card readers follow the changed line's column, as in the filter
// dialog, whenever gi_filter holds 0.
qint32 w_sort::dw_sort_itemchanged(qint32 row, const QString &, const QString &)
{
    dw_sort.acceptText();
    wf_cardcontrols(row);
    return 0;
}

void w_sort::cb_ok_clicked()
{
    // An edit still open in a cell reaches getItem only after acceptText.
    dw_sort.acceptText();
    QString ls_sort;
    for (long i = 1; i <= dw_sort.rowCount(); ++i) {
        const rt::Value number = dw_sort.getItem(i, QStringLiteral("column_number"));
        // The first line without a column ends the text even when complete lines follow: columns
        // 3, none, 5 yield only column 3.
        if (number.isNull() || number.toLong() == 0)
            break;
        ls_sort += target().describe(QStringLiteral("#") + QString::number(number.toLong()) + QStringLiteral(".name"))
                   + QLatin1Char(' ') + dw_sort.getItemString(i, QStringLiteral("sort_order")) + QLatin1Char(',');
    }
    if (ls_sort.isEmpty()) {
        wf_setmicrohelp(QStringLiteral("排序条件语法错误！"));
        return;
    }
    // Each line leaves a comma behind it, so "ksmc A,rysj D," loses its last character here.
    if (rt::text::trim(ls_sort).endsWith(QLatin1Char(',')))
        ls_sort.chop(1);
    closeWithReturn(ls_sort);
}

void w_sort::cb_cancel_clicked()
{
    closeWithReturn(QString());
}

} // namespace zivuz
