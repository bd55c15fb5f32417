/*
 * Lays out the report dialog in its constructor and fills it in kfx_postopen; after that it reacts
 * to the three radio buttons, the two answer buttons and close requests. The radio scripts
 * overwrite mle_mail, so changing the choice discards what was typed there. kfx_ok tells a real
 * report from a placeholder by the field's text alone, without a separate flag. Answers leave
 * through answer, which marks the dialog as answered before closing it, and closequery relies on
 * that mark.
 */
#include "zivuz/dialogs/w_email.h"

#include "platform/host/objects/n_cst_err.h"
#include "platform/host/windows/windowbuilding.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/runtime/files.h"
#include "platform/runtime/message.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

#include <QLabel>
#include <QTimer>

namespace zivuz {

namespace {

const rt::WindowClass<w_email> registered(QStringLiteral("w_email"));

// The radio scripts show these three texts and kfx_ok refuses them, so both sides must use the
// same constants. The comparison is exact: the prompt with one extra blank counts as a report.
const QString kPrompt = QStringLiteral("请在此输入您需要解决的问题。");
const QString kProgramNotice = QStringLiteral("没有收集到有效的程序错误信息。");
const QString kDatabaseNotice = QStringLiteral("没有收集到有效的数据库错误信息。");
const QString kNoSend = QStringLiteral("No Send");

// Heights the design leaves to the class defaults.
constexpr int kChoiceHeight = 72;
constexpr int kEditHeight = 88;

void placeChoice(host::u_qbv_rb &choice, const QString &name, int x, int width, int tabOrder, const QString &caption)
{
    host::place(choice, name, x, 160, width, kChoiceHeight);
    choice.setTabOrder(tabOrder);
    choice.setText(caption);
}

void setAccessKeyFor(rt::StaticText &caption, rt::Control &field)
{
    // QLabel passes its mnemonic on to its buddy, so Alt+A on st_2 moves the focus to the address
    // field. A caption whose widget is not a QLabel is left as it is.
    if (auto *label = qobject_cast<QLabel *>(caption.widget()))
        label->setBuddy(field.widget());
}

} // namespace

w_email::w_email()
{
    declareClass(QStringLiteral("w_email"));
    resize(2363, 1172);
    setTitle(QStringLiteral("疑难解答和维护"));
    createControls();
    event(QStringLiteral("closequery"), &w_email::closequery);
}

void w_email::createControls()
{
    host::place(p_sign, QStringLiteral("p_sign"), 453, 164, 64, 56);
    host::setSystemPicture(p_sign, QStringLiteral("msdt21.bmp"));
    // The button ends at 1225 + 384 = 1609, 23 units before the cancel button at 1632. That one is
    // 1970 - 23 - 1632 = 315 wide, which keeps the same gap to the help button.
    host::place(cb_ok, QStringLiteral("cb_ok"), 1225, 932, 384, cb_ok.height());
    cb_ok.setTabOrder(60);
    cb_ok.setText(QStringLiteral("发送邮件(&S)"));
    // The base's width would run the cancel button into the help button.
    host::place(cb_cancel, QStringLiteral("cb_cancel"), 1632, 932, 1970 - 23 - 1632, cb_cancel.height());
    cb_cancel.setTabOrder(70);
    cb_help.move(1970, 932);
    cb_help.setTabOrder(80);

    host::place(mle_mail, QStringLiteral("mle_mail"), 55, 248, 2231, 648);
    mle_mail.setTabOrder(40);
    mle_mail.setTag(QStringLiteral("此文本将作为邮件内容发送"));
    mle_mail.setText(QString());

    createChoices();

    host::placeLabel(st_1, QStringLiteral("st_1"), 55, 32, 2231, 112,
              QStringLiteral("请输入您所经历问题的详细说明，或者选择程序自动纪录的错误报告，我们将尽快给您解决问题的答案。"));
    host::place(sle_address, QStringLiteral("sle_address"), 443, 932, 750, kEditHeight);
    sle_address.setTabOrder(50);
    host::placeLabel(st_2, QStringLiteral("st_2"), 64, 944, 370, 76, QStringLiteral("邮件地址(&A):"));
    host::placeLabel(st_3, QStringLiteral("st_3"), 64, 168, 370, 76, QStringLiteral("邮件内容(&C):"));

    // These are the controls this class declares; p_sign and the three buttons are inherited.
    for (rt::Control *control : std::initializer_list<rt::Control *>{
             &mle_mail, &rb_3, &rb_1, &rb_2, &p_2, &st_1, &sle_address, &st_2, &st_3, &p_1})
        addControl(*control);
    // The captions carry the access keys of the fields beside them.
    setAccessKeyFor(st_3, mle_mail);
    setAccessKeyFor(st_2, sle_address);
}

void w_email::createChoices()
{
    placeChoice(rb_3, QStringLiteral("rb_3"), 521, 521, 10, QStringLiteral("用户疑难报告(&U)"));
    // The clicked script is attached further down, so checking the button here does not fill the
    // mail field. kfx_postopen does that by calling rb_3_clicked itself.
    rb_3.setChecked(true);
    placeChoice(rb_1, QStringLiteral("rb_1"), 1129, 521, 20, QStringLiteral("程序错误报告(&P)"));
    placeChoice(rb_2, QStringLiteral("rb_2"), 1737, 576, 30, QStringLiteral("数据库错误报告(&D)"));
    rb_3.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        rb_3_clicked();
        return rt::Value();
    });
    rb_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        rb_1_clicked();
        return rt::Value();
    });
    rb_2.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        rb_2_clicked();
        return rt::Value();
    });

    host::place(p_1, QStringLiteral("p_1"), 1065, 164, 59, 52);
    host::setSystemPicture(p_1, QStringLiteral("msdt22.bmp"));
    host::place(p_2, QStringLiteral("p_2"), 1669, 164, 64, 56);
    host::setSystemPicture(p_2, QStringLiteral("msdt20.bmp"));
}

void w_email::kfx_preopen()
{
    w_dialog::kfx_preopen();
    wf_setpreference(true);
}

void w_email::kfx_postopen()
{
    w_dialog::kfx_postopen();
    if (p_1.visible())
        p_1.triggerEvent(QStringLiteral("kfx_trans"));
    if (p_2.visible())
        p_2.triggerEvent(QStringLiteral("kfx_trans"));
    sle_address.setText(host::gnv_app.of_getmailaddress());
    rb_3_clicked();
    rt::message().StringParm = kNoSend;
}

void w_email::rb_3_clicked()
{
    mle_mail.setText(kPrompt);
    // Selecting comes after setText, so that the whole new prompt is marked and the first key
    // typed replaces it.
    mle_mail.triggerEvent(QStringLiteral("kfx_selectall"));
}

void w_email::rb_1_clicked()
{
    showLog(host::error.of_getlogfile(), kProgramNotice);
}

void w_email::rb_2_clicked()
{
    const host::n_tpn_dberrorattrib lnv_dberr;
    showLog(lnv_dberr.of_getlogfile(), kDatabaseNotice);
}

// The whole log, decoded from GBK piece by piece: a stream read never ends
// inside a two-byte character.
void w_email::showLog(const QString &ls_filename, const QString &notice)
{
    // Stays empty when the name is blank, when opening gives -1 and when the file holds nothing;
    // all three cases end in the notice.
    QString ls_input;
    if (!rt::text::trim(ls_filename).isEmpty()) {
        const int li_file = rt::fileOpen(ls_filename, rt::FileMode::Stream, rt::FileAccess::Read);
        if (li_file != -1) {
            const rt::FileGuard guard(li_file);
            QString piece;
            // A result of 0 or less ends the loop, and the pieces joined up to then are kept.
            while (rt::fileRead(li_file, piece) > 0)
                ls_input += piece;
        }
    }
    mle_mail.setText(ls_input.isEmpty() ? notice : ls_input);
}

void w_email::kfx_ok()
{
    // Kept untrimmed, because this is the text that is answered; trimming serves only the test for
    // blanks below.
    const QString ls_mail = mle_mail.text();
    const QString ls_address = rt::text::trim(sle_address.text());
    if (rt::text::trim(ls_mail).isEmpty() || ls_mail == kPrompt || ls_mail == kProgramNotice
        || ls_mail == kDatabaseNotice) {
        mle_mail.setFocus();
        return;
    }
    // lenA counts bytes, not characters: "张@" is two characters but three bytes and passes, while
    // "a@" is two bytes and is refused.
    if (rt::text::lenA(ls_address) < 3 || !ls_address.contains(QLatin1Char('@'))) {
        sle_address.setFocus();
        return;
    }
    // Reached only after both checks, so a refused or cancelled dialog leaves the stored address
    // as it was.
    host::gnv_app.of_setmailaddress(ls_address);
    answer(ls_mail);
}

void w_email::kfx_cancel()
{
    answer(kNoSend);
}

qint32 w_email::paint(qint32 hdc)
{
    const qint32 ll_return = w_dialog::paint(hdc);
    repaintPicture(p_1);
    repaintPicture(p_2);
    return ll_return;
}

// The runtime clears Message when a dialog closes without an answer; a close
// of another kind (the close box) still answers the "No Send" that
// kfx_postopen left there. That close waits until this one has been refused.
qint32 w_email::closequery()
{
    if (m_answered)
        return 0;
    QTimer::singleShot(0, this, [this] {
        // Both conditions are tested again because the dialog may have been answered or closed
        // before the timer fires. With this as the timer's context, Qt drops the call if the
        // dialog is destroyed first.
        if (isOpen() && !m_answered)
            answer(kNoSend);
    });
    return 1;
}

void w_email::answer(const QString &text)
{
    // Must be set before closeWithReturn: with the flag still false, closequery would refuse this
    // close too and queue another answer.
    m_answered = true;
    closeWithReturn(text);
}

} // namespace zivuz
