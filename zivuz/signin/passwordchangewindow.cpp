#include "zivuz/signin/passwordchangewindow.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/text.h"
#include "zivuz/signin/str_login.h"
#include "platform/host/windows/windowbuilding.h"

namespace zivuz {

namespace {

bool isKey(qint32 key, std::initializer_list<rt::KeyCode> codes)
{
    for (rt::KeyCode code : codes)
        if (key == qint32(code))
            return true;
    return false;
}

} // namespace

PasswordChangeWindow::PasswordChangeWindow(const QString &className, Texts texts, PasswordCase letterCase)
    : host::w_base(rt::WindowType::Response)
    , m_texts(std::move(texts))
    , m_case(letterCase)
{
    declareClass(className);
    setTitle(m_texts.title);
    setMaxBox(false);
    resize(1024, 616);
    createControls();
    event(QStringLiteral("open"), &PasswordChangeWindow::open);
    host::scriptKeydown(sle_1, [this](qint32 key, qint32 flags) { return sle_1_ue_keydown(key, flags); });
    host::scriptKeydown(sle_password1, [this](qint32 key, qint32 flags) { return sle_password1_ue_keydown(key, flags); });
    host::scriptKeydown(sle_password2, [this](qint32 key, qint32 flags) { return sle_password2_ue_keydown(key, flags); });
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
}

void PasswordChangeWindow::createControls()
{
    rt::StaticText *labels[] = {&st_1, &st_2, &st_3};
    rt::SingleLineEdit *fields[] = {&sle_1, &sle_password1, &sle_password2};
    const QString labelNames[] = {QStringLiteral("st_1"), QStringLiteral("st_2"), QStringLiteral("st_3")};
    const QString fieldNames[] = {QStringLiteral("sle_1"), QStringLiteral("sle_password1"),
                                  QStringLiteral("sle_password2")};
    for (int row = 0; row < 3; ++row) {
        const int y = 92 + row * 100;
        host::place(*labels[row], labelNames[row], 64, y + 8, 283, 64);
        labels[row]->setText(m_texts.labels[row]);
        labels[row]->setAlignment(rt::Alignment::Right);
        host::place(*fields[row], fieldNames[row], 366, y, 567, 80);
        fields[row]->setPassword(true);
        fields[row]->setAutoHScroll(false);
        fields[row]->setTabOrder(10 * (row + 1));
        if (m_case == PasswordCase::Ignored)
            fields[row]->setTextCase(rt::TextCase::Upper);
    }
    host::place(gb_title, QStringLiteral("gb_title"), 27, 12, 951, 384);
    gb_title.setText(m_texts.group);
    host::placeButton(cb_ok, 110, 420, QStringLiteral("修改(&C)"), QStringLiteral("pic\\ico\\change.ico&保存修改好的口令"));
    cb_ok.setTabOrder(40);
    host::placeButton(cb_exit, 548, 420, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&取消修改口令"));
    cb_exit.setTabOrder(50);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&st_1, &sle_1, &st_2, &sle_password1, &st_3,
                                                               &sle_password2, &gb_title, &cb_ok, &cb_exit}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void PasswordChangeWindow::open()
{
    wf_setcenter();
    setBackColor(host::gl_wincolor);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&gb_title, &st_1, &st_2, &st_3})
        c->setBackColor(backColor());
}

qint32 PasswordChangeWindow::sle_1_ue_keydown(qint32 key, qint32)
{
    using rt::KeyCode;
    if (isKey(key, {KeyCode::Enter, KeyCode::DownArrow, KeyCode::PageDown}))
        sle_password1.setFocus();
    return 0;
}

qint32 PasswordChangeWindow::sle_password1_ue_keydown(qint32 key, qint32)
{
    using rt::KeyCode;
    if (isKey(key, {KeyCode::Enter}))
        sle_password2.setFocus();
    else if (isKey(key, {KeyCode::UpArrow, KeyCode::PageUp}))
        sle_1.setFocus();
    return 0;
}

qint32 PasswordChangeWindow::sle_password2_ue_keydown(qint32 key, qint32)
{
    using rt::KeyCode;
    if (isKey(key, {KeyCode::Enter})) {
        host::focusAfterKey(cb_ok);
        cb_ok.triggerEvent(QStringLiteral("clicked"));
    } else if (isKey(key, {KeyCode::UpArrow, KeyCode::PageUp})) {
        sle_password1.setFocus();
    }
    return 0;
}

void PasswordChangeWindow::cb_ok_clicked()
{
    QString ls_oldpsw = rt::text::trim(sle_1.text());
    if (ls_oldpsw.isEmpty())
        ls_oldpsw = QStringLiteral("NULL");
    if (wf_matches(ls_oldpsw) < 1) {
        wf_refuse(m_texts.wrongOld, sle_1, true);
        return;
    }
    if (rt::text::trim(sle_password1.text()) != rt::text::trim(sle_password2.text())) {
        wf_refuse(m_texts.mismatch, sle_password2, true);
        return;
    }
    const QString ls_newpsw = rt::text::trim(sle_password2.text());
    if (ls_newpsw.isEmpty() && !m_texts.empty.isEmpty()) {
        wf_refuse(m_texts.empty, sle_password1, false);
        return;
    }
    if (wf_store(ls_newpsw)) {
        wf_changed(ls_newpsw);
        host::msg(QStringLiteral("提示"), m_texts.changed, 2, 1, 1);
    } else {
        host::msg(QStringLiteral("错误"), m_texts.failed, 1, 1, 1);
    }
    close();
}

void PasswordChangeWindow::cb_exit_clicked()
{
    close();
}

qint32 PasswordChangeWindow::wf_matches(const QString &as_oldpsw) const
{
    const std::optional<Statement> select = wf_storedvalue();
    if (!select)
        return 0;
    qint32 li_count = 0;
    rt::Cursor cur = host::sqlca.declareCursor(select->sql);
    if (cur.open(select->values) != 0)
        return 0;
    QString ls_stored;
    while (cur.fetchInto({&ls_stored}) == 0) {
        if (passwordMatches(ls_stored, as_oldpsw, m_case))
            ++li_count;
    }
    cur.close();
    return li_count;
}

bool PasswordChangeWindow::wf_store(const QString &as_newpsw)
{
    const QString ls_stored = as_newpsw.isEmpty() ? QString() : passwordDigest(as_newpsw, m_case);
    // A digest that could not be made is never written in its place.
    if (!as_newpsw.isEmpty() && ls_stored.isEmpty())
        return false;
    const Statement update = wf_update(ls_stored);
    // The row may have gone since the check: an update of no row changed nothing.
    if (host::sqlca2.execute(update.sql, update.values) != 0 || host::sqlca2.sqlNRows() < 1) {
        host::sqlca2.of_rollback();
        return false;
    }
    if (host::sqlca2.of_commit() != 0) {
        host::sqlca2.of_rollback();
        return false;
    }
    return true;
}

void PasswordChangeWindow::wf_refuse(const QString &text, rt::SingleLineEdit &field, bool select)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
    field.setFocus();
    if (select)
        field.selectText(1, 20);
}

QString PasswordChangeWindow::nullFunction()
{
    if (login.database == QLatin1String("SQLSERVER"))
        return QStringLiteral("ISNULL");
    if (login.database == QLatin1String("ORACLE"))
        return QStringLiteral("NVL");
    return {};
}

} // namespace zivuz
