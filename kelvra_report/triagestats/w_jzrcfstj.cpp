/*
 * Sets up a triage statistics window that counts visits by day and time-of-day interval. The
 * constructor fills the interval list, open() preselects a length, and the js button turns the
 * chosen text into minutes that go to the report as an argument beside the period. Nothing is
 * retrieved unless the period is read and measured first.
 */
#include "kelvra_report/triagestats/w_jzrcfstj.h"

#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/windowregistry.h"

namespace triagestats {

namespace {
const rt::WindowClass<w_jzrcfstj> registered(QStringLiteral("w_jzrcfstj"));
}

w_jzrcfstj::w_jzrcfstj()
    : w_statwindow(StatsFamily::intervals())
{
    declareClass(QStringLiteral("w_jzrcfstj"));
    uo_1.move(30, 34);
    mle_1.setObjectName(QStringLiteral("mle_1"));
    mle_1.setText(QStringLiteral("时间  间隔"));
    mle_1.setDisplayOnly(true);
    mle_1.setGeometry(1100, 68, 400, 100);
    ddlb_1.setObjectName(QStringLiteral("ddlb_1"));
    // Keeps the items by increasing length; sorting as text would mix the hour and minute items.
    ddlb_1.setSorted(false);
    for (const char *item : {"每10分钟", "每20分钟", "每30分钟", "每1小时", "每2小时", "每3小时", "每4小时", "每6小时", "每8小时"})
        ddlb_1.addItem(QString::fromUtf8(item));
    ddlb_1.setGeometry(1510, 76, 400, 84);
    ddlb_1.setListHeight(500);
    createControls({&cb_save, &cb_js, &cb_print, &dw_1, &uo_1, &cb_exit, &ddlb_1, &mle_1, &gb_1}, 1940);
    event(QStringLiteral("open"), &w_jzrcfstj::open);
}

void w_jzrcfstj::open()
{
    openFrame(uo_1.em_1, uo_1.em_2);
    mle_1.setBackColor(backColor());
    ddlb_1.setBackColor(backColor());
    ddlb_1.setText(QStringLiteral("每2小时"));
}

// The number is cut out by position: one digit for hours, two for minutes, so a new list item must
// keep those widths. "每2小时" takes "2" and gives 2 * 60 = 120; "每20分钟" takes "20" as it stands. A
// text whose digits do not parse gives 0.
int w_jzrcfstj::intervalMinutes(const QString &item)
{
    if (!item.startsWith(QStringLiteral("每")))
        return 0;
    bool ok = false;
    if (item.contains(QStringLiteral("小时"))) {
        const int hours = item.mid(1, 1).toInt(&ok);
        return ok ? hours * 60 : 0;
    }
    if (item.contains(QStringLiteral("分钟"))) {
        const int minutes = item.mid(1, 2).toInt(&ok);
        return ok ? minutes : 0;
    }
    return 0;
}

void w_jzrcfstj::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    std::optional<Period> period =
        readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
                   inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2), uo_1.of_checkfields());
    // Short-circuits, so a period that could not be read is never dereferenced.
    if (!period || !measurePeriod(*period))
        return;
    retrieveReport({reportTitle(family().title),
                    periodLine(*period, uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text(),
                               uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text()),
                    std::nullopt,
                    QString(),
                    std::nullopt,
                    {rt::Value(period->begin), rt::Value(period->end), rt::Value(intervalMinutes(ddlb_1.text()))},
                    {}});
}

} // namespace triagestats
