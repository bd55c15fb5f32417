/*
 * Runs the window of the daily presence report. Opening sets up the frame and keeps the grid's
 * select as it is at that moment; a retrieve then reads and measures the period, refuses one that
 * begins in the future, and sends the generated presence text followed by the kept select. Since
 * the kept text is not written again here, each retrieve starts from the same base, so open has to
 * run before the first one.
 */
#include "kelvra_report/roompresence/w_jzmrllqrsfktj.h"

#include "kelvra_report/roompresence/presenceselect.h"
#include "platform/host/functions/msg.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/windowregistry.h"

namespace roompresence {

namespace {

const rt::WindowClass<w_jzmrllqrsfktj> registered(QStringLiteral("w_jzmrllqrsfktj"));

const triagestats::StatsFamily &presenceFamily()
{
    // Built on the first call and alive until the program ends, so the reference handed to the
    // base constructor cannot dangle.
    static const triagestats::StatsFamily f = [] {
        triagestats::StatsFamily s;
        s.title = QStringLiteral("急诊每日留、离抢人数分科统计");
        s.dataObject = QStringLiteral("d_jzmrllqrsfktj");
        s.periodLine = QStringLiteral("统计条件：按日期为");
        s.tagSave = QStringLiteral("pic\\ico\\save.ico&保存急诊每日留、离抢人数分科统计信息");
        s.tagJs = QStringLiteral("pic\\ico\\find.ico&按日期检索急诊每日留、离抢人数分科统计信息");
        s.tagPrint = QStringLiteral("pic\\ico\\print.ico&打印急诊每日留、离抢人数分科统计信息");
        s.tagExit = QStringLiteral("pic\\ico\\exit.ico&退出急诊每日留、离抢人数分科统计");
        return s;
    }();
    return f;
}

} // namespace

w_jzmrllqrsfktj::w_jzmrllqrsfktj()
    : w_statwindow(presenceFamily())
{
    declareClass(QStringLiteral("w_jzmrllqrsfktj"));
    uo_1.move(30, 34);
    createControls({&cb_save, &uo_1, &gb_1, &cb_js, &cb_print, &cb_exit, &dw_1}, 1000);
    // The one button with a caption besides the retrieve needs the room for it.
    cb_exit.setText(QStringLiteral("退出(&E)"));
    cb_exit.setGeometry(cb_exit.x(), cb_exit.y(), 290, cb_exit.height());
    event(QStringLiteral("open"), &w_jzmrllqrsfktj::open);
}

void w_jzmrllqrsfktj::open()
{
    openFrame(uo_1.em_1, uo_1.em_2);
    // Has to be read before a retrieve has put presence rows in front; taken later, it would carry
    // an earlier period's days into the next one.
    is_oldselect = dw_1.getSQLSelect();
}

void w_jzmrllqrsfktj::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    std::optional<Period> period = readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1),
                                              inv_function.uf_stringtodatetime(uo_1.em_2.text(), 2),
                                              uo_1.of_checkfields());
    // The order matters: an empty period ends the condition before it is dereferenced for
    // measuring.
    if (!period || !measurePeriod(*period))
        return;
    // A period that begins after today has no day of presence to show.
    if (period->begin > period->sysdate) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n起始日期不能晚于当前日期！"), 1, 1, 1);
        return;
    }
    // The presence text ends in UNION ALL, so the kept select has to follow it directly. The two
    // values are bound as :RQ1 and :RQ2, in that order.
    retrieveReport({reportTitle(family().title),
                    periodLine(*period, uo_1.em_1.text(), uo_1.em_2.text()),
                    std::nullopt,
                    {},
                    presenceSelect(period->days) + is_oldselect,
                    {rt::Value(period->begin), rt::Value(period->end)},
                    {}});
}

} // namespace roompresence
