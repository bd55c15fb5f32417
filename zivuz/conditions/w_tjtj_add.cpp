/*
 * Shows a statistics condition for checking and asks for the name to save it under. The
 * constructor makes the controls and registers the scripts; the open event then takes the
 * condition text from the message object and proposes a name. OK and cancel both answer through
 * closeWithReturn, and this window writes nothing to the database itself.
 */
#include "zivuz/conditions/w_tjtj_add.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/color.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_tjtj_add> registered(QStringLiteral("w_tjtj_add"));

// The name column of the condition table holds 100 bytes: 50 characters of
// GBK text.
constexpr int kNameLimit = 50;

} // namespace

w_tjtj_add::w_tjtj_add()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_tjtj_add"));
    setTitle(QStringLiteral("增加统计条件"));
    setControlMenu(false);
    setMaxBox(false);
    resize(2203, 1210);
    createControls();
    event(QStringLiteral("open"), &w_tjtj_add::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
}

void w_tjtj_add::createControls()
{
    host::place(mle_2, QStringLiteral("mle_2"), 64, 700, 2066, 220);
    // The limit counts characters, not bytes. The proposed name takes 23 of the 50: four
    // characters of text and 19 of date and time.
    mle_2.setLimit(kNameLimit);
    mle_2.setTabOrder(10);
    host::placeButton(cb_cancel, 1765, 964, QStringLiteral("取消(&E)"), QStringLiteral("exit.ico&"));
    cb_cancel.setTabOrder(30);
    host::placeButton(cb_ok, 1371, 964, QStringLiteral("确定(&O)"), QStringLiteral("ok.ico&"));
    cb_ok.setTabOrder(20);
    host::place(mle_1, QStringLiteral("mle_1"), 64, 84, 2066, 480);
    mle_1.setDisplayOnly(true);
    mle_1.setTabOrder(0);
    host::place(gb_1, QStringLiteral("gb_1"), 27, 12, 2139, 576);
    gb_1.setText(QStringLiteral("请仔细核对下面框内统计条件是否有误"));
    gb_1.setTabOrder(0);
    host::place(gb_2, QStringLiteral("gb_2"), 27, 620, 2139, 320);
    gb_2.setText(QStringLiteral("请输入该统计条件的详细描述名称"));
    gb_2.setTabOrder(0);
    // Tab order runs from the name (10) to OK (20) and cancel (30); the controls with 0 are left
    // out of it, so the cursor starts in the name.
    for (rt::Control *c : std::initializer_list<rt::Control *>{&mle_2, &cb_cancel, &cb_ok, &mle_1, &gb_1, &gb_2}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void w_tjtj_add::open()
{
    wf_setcenter();
    setBackColor(host::gl_wincolor);
    gb_1.setBackColor(backColor());
    gb_2.setBackColor(backColor());
    mle_2.setBackColor(rt::color::rgb(255, 255, 255));
    // The condition text has to be taken here: the answer goes back in the same StringParm and
    // replaces it.
    mle_1.setText(rt::message().StringParm);
    // The sign-in time, not the current one: every condition saved until the
    // next sign-in is offered the same name.
    mle_2.setText(QStringLiteral("统计条件") + login.today.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void w_tjtj_add::cb_ok_clicked()
{
    const QString ls_name = mle_2.text();
    // Only a wholly empty name is refused. The text is not trimmed, so blanks typed around a name
    // are answered with it.
    if (ls_name.isEmpty()) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n请填写统计条件描述名称！"), 1, 1, 1);
        mle_2.setFocus();
        return;
    }
    closeWithReturn(ls_name);
}

void w_tjtj_add::cb_cancel_clicked()
{
    // OK never answers an empty name, so the opener can take an empty answer as a cancel.
    closeWithReturn(QString());
}

} // namespace zivuz
