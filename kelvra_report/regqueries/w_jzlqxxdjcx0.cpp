/*
 * Builds the departure query window with its own sort button and print grid, sends save and print
 * clicks to the submenus at positions 0 and 1 of one menu, and stores the period of a retrieve
 * that goes ahead.
 */
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"

#include "platform/runtime/windowregistry.h"

namespace regqueries {

namespace {
const rt::WindowClass<w_jzlqxxdjcx0> registered(QStringLiteral("w_jzlqxxdjcx0"));
}

w_jzlqxxdjcx0::w_jzlqxxdjcx0()
    : w_roomquery(RegQueryFamily::departure())
{
    declareClass(QStringLiteral("w_jzlqxxdjcx0"));
    createControls(cb_sort, &dw_report);
}

void w_jzlqxxdjcx0::cb_save_clicked()
{
    popUp(QStringLiteral("m_jzlqxxdjcx0"), 0, cb_save);
}

void w_jzlqxxdjcx0::cb_print_clicked()
{
    popUp(QStringLiteral("m_jzlqxxdjcx0"), 1, cb_print);
}

void w_jzlqxxdjcx0::keepPeriod(const QDateTime &begin, const QDateTime &end)
{
    idt_begintime = begin;
    idt_endtime = end;
}

} // namespace regqueries
