#include "platform/host/registration/registrationview.h"

#include "platform/datawindow/print.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/services.h"

namespace host {

namespace {

// The fields stand in two columns of label and text, in window units.
constexpr int kLeft = 40;
constexpr int kTop = 140;
constexpr int kLabelWidth = 480;
constexpr int kFieldWidth = 700;
constexpr int kPairWidth = kLabelWidth + 20 + kFieldWidth + 80;
constexpr int kRowStep = 100;
constexpr int kFieldHeight = 84;

} // namespace

RegistrationView::RegistrationView(const QString &title, const QString &dataObject, const QString &printObject)
    : m_printObject(printObject)
{
    declareClass(QStringLiteral("registrationview"));
    setTitle(title);
    QString error;
    if (!ids_record.setDataObject(dataObject, &error))
        qWarning("%s: %s", qPrintable(title), qPrintable(error));
    ids_record.events.dbError = [this](long, const QString &text, const QString &, dw::Buffer, long) {
        m_dbError = text;
        return 1L;
    };

    host::place(st_hint, QStringLiteral("st_hint"), kLeft, 30, 2 * kPairWidth - 80, 80);
    addControl(st_hint);
    buildFields();

    const int rows = int(m_fields.size() + 1) / 2;
    const int buttonsTop = kTop + rows * kRowStep + 40;
    cb_exit.setText(QStringLiteral("退出(&E)"));
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出") + title);
    cb_exit.setCancel(true);
    host::place(cb_exit, QStringLiteral("cb_exit"), 2 * kPairWidth - 80 - 340, buttonsTop, 340, 100);
    cb_exit.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        close();
        return rt::Value();
    });
    if (!m_printObject.isEmpty()) {
        cb_print.setText(QStringLiteral("打印(&P)"));
        cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印") + title);
        cb_print.setGeometry(2 * kPairWidth - 80 - 2 * 340 - 40, buttonsTop, 340, 100);
        cb_print.setEnabled(false);
        cb_print.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
            wf_print();
            return rt::Value();
        });
        addControl(cb_print);
    }
    addControl(cb_exit);

    resize(2 * kPairWidth + kLeft, buttonsTop + 260);
    event(QStringLiteral("open"), &RegistrationView::open);
    event(QStringLiteral("wf_jsxx"), &RegistrationView::wf_jsxx);
}

RegistrationView::~RegistrationView() = default;

void RegistrationView::buildFields()
{
    const dw::Definition &d = ids_record.definition();
    for (int c = 1; c <= int(d.columns.size()); ++c) {
        const dw::Column &column = d.columns[size_t(c - 1)];
        if (column.props.value(QStringLiteral("visible"), QStringLiteral("1")) == QLatin1String("0"))
            continue;
        const int index = int(m_fields.size());
        const int x = kLeft + (index % 2) * kPairWidth;
        const int y = kTop + (index / 2) * kRowStep;
        Field field{c, std::make_unique<rt::StaticText>(), std::make_unique<u_qbv_sle>()};
        field.label->setText(headingOf(column.name) + QStringLiteral("："));
        field.label->setAlignment(rt::Alignment::Right);
        field.label->setGeometry(x, y + 12, kLabelWidth, kFieldHeight - 12);
        field.value->setDisplayOnly(true);
        field.value->setGeometry(x + kLabelWidth + 20, y, kFieldWidth, kFieldHeight);
        addControl(*field.label);
        addControl(*field.value);
        m_fields.push_back(std::move(field));
    }
}

QString RegistrationView::headingOf(const QString &column) const
{
    const dw::DwObject *heading = ids_record.definition().object(column + QStringLiteral("_t"));
    return heading ? heading->props.value(QStringLiteral("text")) : column;
}

// The opener's record number is in Message only until the window opens.
void RegistrationView::kfx_preopen()
{
    w_base::kfx_preopen();
    m_parm = rt::message().StringParm;
}

void RegistrationView::open()
{
    if (m_parm.isEmpty())
        showHint(QStringLiteral("未指定预检记录序号。"), false);
    else
        wf_jsxx(m_parm);
}

int RegistrationView::wf_jsxx(const QString &as_jlxh, const QString &)
{
    m_key = as_jlxh.trimmed();
    m_dbError.clear();
    ids_record.setTransObject(&sqlca);
    const long rows = ids_record.retrieve({rt::Value(m_key)});
    for (const Field &field : m_fields)
        field.value->setText(rows > 0 ? displayText(field.column) : QString());
    cb_print.setEnabled(rows > 0);
    if (rows < 0) {
        showHint(QStringLiteral("登记信息检索失败：") + m_dbError, true);
        return -1;
    }
    if (rows == 0) {
        showHint(QStringLiteral("没有找到预检记录序号为“%1”的登记信息。").arg(m_key), true);
        return 0;
    }
    showHint(QStringLiteral("预检记录序号：") + m_key, false);
    return 1;
}

int RegistrationView::wf_print()
{
    dw::DataWindow lds_print;
    QString error;
    if (!lds_print.setDataObject(m_printObject, &error)) {
        msg(QStringLiteral("错误"), QStringLiteral("\r\n打印格式") + m_printObject + QStringLiteral("无法读取：") + error, 1, 1, 1);
        return -1;
    }
    lds_print.events.dbError = [&error](long, const QString &text, const QString &, dw::Buffer, long) {
        error = text;
        return 1L;
    };
    lds_print.setTransObject(&sqlca);
    const long rows = lds_print.retrieve({rt::Value(m_key)});
    if (rows < 1) {
        msg(QStringLiteral("错误"),
            rows < 0 ? QStringLiteral("\r\n打印信息检索失败：") + error
                     : QStringLiteral("\r\n没有找到预检记录序号为“%1”的打印信息。").arg(m_key),
            1, 1, 1);
        return -1;
    }
    // A card's side caption names the institution, read downwards.
    if (lds_print.definition().object(QStringLiteral("st_user")))
        lds_print.setObjectText(QStringLiteral("st_user"), gnv_app.is_user.split(QString(), Qt::SkipEmptyParts)
                                                               .join(QStringLiteral("\r\n")));
    if (dw::print(lds_print, rt::services().printer(), &error) != 1) {
        msg(QStringLiteral("错误"), QStringLiteral("\r\n打印失败！\r\n") + error, 1, 1, 1);
        return -1;
    }
    return 1;
}

QString RegistrationView::displayText(int column) const
{
    const rt::Value value = ids_record.getItem(1, column);
    if (const auto text = ids_record.codeTableText(column, value))
        return *text;
    const QString format = ids_record.definition().columns[size_t(column - 1)].props.value(QStringLiteral("format"));
    if (format.isEmpty() || value.isNull())
        return value.isNull() ? QString() : value.toString();
    return rt::DisplayFormat(format).apply(value);
}

QString RegistrationView::fieldText(const QString &column) const
{
    const int number = ids_record.columnNumber(column);
    for (const Field &field : m_fields) {
        if (field.column == number)
            return field.value->text();
    }
    return QString();
}

void RegistrationView::showHint(const QString &text, bool problem)
{
    st_hint.setText(text);
    st_hint.setTextColor(problem ? 0x0000C0 : 0x800000);
}

} // namespace host
