#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"

#include "platform/host/globals.h"
#include "platform/host/registration/uo_jzyjbrdj.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/windowregistry.h"

namespace regqueries {

namespace {
const rt::WindowClass<w_jzyjbrdjcx> registered(QStringLiteral("w_jzyjbrdjcx"));
}

w_jzyjbrdjcx::w_jzyjbrdjcx()
    : w_regquery(RegQueryFamily::triage())
{
    declareClass(QStringLiteral("w_jzyjbrdjcx"));
    createControls(cb_sort, &dw_report);
}

void w_jzyjbrdjcx::cb_print_clicked()
{
    popUp(QStringLiteral("m_jzyjbrdjcx"), std::nullopt, cb_print);
}

void w_jzyjbrdjcx::afterCustomRetrieve()
{
    dw_1.ue_init();
    protectColumns();
}

// Under 32 days, also for a period that begins after the server time; not
// when the count has no value.
void w_jzyjbrdjcx::beforeRetrieve(std::optional<qint32> days, const QDateTime &begin, const QDateTime &end)
{
    if (days && *days < 32)
        autoRegister(begin, end);
}

void w_jzyjbrdjcx::autoRegister(const QDateTime &begin, const QDateTime &end)
{
    const host::uo_jzyjbrdj luo_jzyjbrdj;
    luo_jzyjbrdj.uf_auto_jzyjbrdj(begin, end);
}

// The triage registration window opens without a parameter and is always
// given the record through wf_jsxx, whether it was open before or not.
void w_jzyjbrdjcx::openRegistration(const QString &key)
{
    host::w_main *frame = host::w_main::current();
    if (!frame || frame->openSheet(family().registrationWindow, {}, host::gi_ckcdxh) != 1)
        return;
    if (rt::Window *w = frame->sheet(family().registrationWindow))
        w->trigger(QStringLiteral("wf_jsxx"), key);
}

} // namespace regqueries
