/*
 * Lets the user put together the part and the whole of a proportion and answers with the
 * statements built from them. Six rows share their scripts through m_rows: rows 1 to 3 describe
 * the part and carry the time base, rows 4 to 6 describe the whole and reuse the same three grids
 * for filtering. Ticking a row's box opens it for a condition, its button fetches one from the
 * filter dialog, and unticking clears it. OK gathers the rows with choice() and closes only if
 * buildStatements gives statements; otherwise its notice is shown and the dialog stays open.
 */
#include "kelvra_report/proportions/w_jzrcbltxfx_xz.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"

#include <QFrame>
#include <QLabel>

namespace proportions {

namespace {

const rt::WindowClass<w_jzrcbltxfx_xz> registered(QStringLiteral("w_jzrcbltxfx_xz"));

// A row is 180 high, its button starting 90 below the box and being 90 high, so this step leaves
// 10 between rows.
constexpr int kRowHeight = 190;
constexpr int kGroupTop = 70;

} // namespace

// The rows refer to the window's own controls and condition strings, so writing through a const
// Row changes the window. Rows 4 to 6 have no time base, and code that uses timeBase has to test
// it for null.
w_jzrcbltxfx_xz::w_jzrcbltxfx_xz()
    : host::w_base(rt::WindowType::Response),
      m_rows{Row{cbx_1, cb_1, st_1, is_syntax1, dw_1, &rb_1}, Row{cbx_2, cb_2, st_2, is_syntax2, dw_2, &rb_2},
             Row{cbx_3, cb_3, st_3, is_syntax3, dw_3, &rb_3}, Row{cbx_4, cb_4, st_4, is_syntax4, dw_1, nullptr},
             Row{cbx_5, cb_5, st_5, is_syntax5, dw_2, nullptr}, Row{cbx_6, cb_6, st_6, is_syntax6, dw_3, nullptr}}
{
    declareClass(QStringLiteral("w_jzrcbltxfx_xz"));
    setTitle(QStringLiteral("急诊人次比例选择"));
    setMaxBox(false);
    resize(2450, 1560);
    createControls();
    event(QStringLiteral("open"), &w_jzrcbltxfx_xz::open);
    // n is captured by value because the scripts run long after the loop. It counts from 1 like
    // the control names, so the index into m_rows is n - 1.
    for (int n = 1; n <= 6; ++n) {
        const Row &r = m_rows[size_t(n - 1)];
        host::scriptClick(r.button, [this, n] { filter_clicked(n); });
        r.box.extendScript(QStringLiteral("clicked"), [this, n](const rt::ValueList &) {
            box_clicked(n);
            return rt::Value();
        });
    }
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
}

void w_jzrcbltxfx_xz::placeRow(const Row &row, int x, int y, const QString &caption)
{
    // The number comes from the row's position in m_rows, so row must be an element of that array
    // and not a copy. The last one, at index 5, gives 6 and the names cbx_6, cb_6 and st_6.
    const int n = int(&row - m_rows.data()) + 1;
    const QString number = QString::number(n);
    host::place(row.box, QStringLiteral("cbx_") + number, x, y, 400, 80);
    row.box.setText(caption);
    host::place(row.button, QStringLiteral("cb_") + number, x, y + 90, 300, 90);
    row.button.setText(QStringLiteral("条件"));
    host::place(row.label, QStringLiteral("st_") + number, x + 330, y + 90, 1950, 90);
    if (auto *label = qobject_cast<QLabel *>(row.label.widget())) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void w_jzrcbltxfx_xz::createControls()
{
    static const std::array<const char16_t *, kTables> captions{u"预检登记", u"留抢登记", u"离抢登记"};
    static const std::array<const char16_t *, kTables> timeCaptions{u"入院时间", u"留抢时间", u"离抢时间"};
    // With three tables this is 70 + 3 * 190 + 20 = 660, which puts the buttons at 60 + 2 * 660 =
    // 1380.
    const int partHeight = kGroupTop + kTables * kRowHeight + 20;
    host::place(gb_2, QStringLiteral("gb_2"), 30, 20, 2380, partHeight);
    gb_2.setText(QStringLiteral("请关联选择项值"));
    host::place(gb_1, QStringLiteral("gb_1"), 30, 40 + partHeight, 2380, partHeight);
    gb_1.setText(QStringLiteral("请关联选择总值"));
    for (int i = 0; i < kTables; ++i) {
        const QString caption = QString::fromUtf16(captions[size_t(i)]);
        const Row &part = m_rows[size_t(i)];
        placeRow(part, 80, 20 + kGroupTop + i * kRowHeight, caption);
        host::place(*part.timeBase, QStringLiteral("rb_") + QString::number(i + 1), 520, 20 + kGroupTop + i * kRowHeight,
                    400, 80);
        part.timeBase->setText(QString::fromUtf16(timeCaptions[size_t(i)]));
        part.timeBase->setEnabled(false);
        placeRow(m_rows[size_t(i + kTables)], 80, 40 + partHeight + kGroupTop + i * kRowHeight, caption);
    }
    const int buttonsY = 60 + 2 * partHeight;
    host::placeButton(cb_ok, 80, buttonsY, QStringLiteral("确定"), QStringLiteral("ok.ico&"));
    host::placeButton(cb_exit, 480, buttonsY, QStringLiteral("退出"), QStringLiteral("exit.ico&"));
    cb_exit.setCancel(true);
    const std::array<std::pair<host::u_qbv_dw *, const char *>, 3> grids{
        {{&dw_1, "d_jzyjbrdjcx"}, {&dw_2, "d_jzlqxxdjcx"}, {&dw_3, "d_jzlqxxdjcx0"}}};
    for (int i = 0; i < 3; ++i) {
        host::u_qbv_dw &grid = *grids[size_t(i)].first;
        host::place(grid, QStringLiteral("dw_") + QString::number(i + 1), 30, buttonsY, 300, 100);
        grid.setDataObject(QString::fromLatin1(grids[size_t(i)].second));
    }
    for (rt::Control *c : std::initializer_list<rt::Control *>{
             &gb_2, &cbx_1, &cbx_2, &cbx_3, &rb_1, &rb_2, &rb_3, &cb_1, &cb_2, &cb_3, &st_1, &st_2, &st_3, &gb_1,
             &cbx_4, &cbx_5, &cbx_6, &cb_4, &cb_5, &cb_6, &st_4, &st_5, &st_6, &cb_ok, &cb_exit, &dw_1, &dw_2,
             &dw_3}) {
        c->setFont(QStringLiteral("宋体"), 9);
        addControl(*c);
    }
}

void w_jzrcbltxfx_xz::open()
{
    // The grids only serve the filter dialog. They were placed over the button row, so they have
    // to be hidden.
    dw_1.setVisible(false);
    dw_2.setVisible(false);
    dw_3.setVisible(false);
    wf_setcenter();
    cbx_1.setChecked(false);
}

void w_jzrcbltxfx_xz::filter_clicked(int n)
{
    const Row &r = m_rows[size_t(n - 1)];
    if (!r.box.checked())
        return;
    // The dialog must open on this table's grid: focused, it is the active one.
    r.grid.setFocus();
    host::gi_filter = 1;
    // The grid is tested first, so the filter dialog never opens on another table. Leaving here
    // keeps the row's earlier condition.
    if (idw_active() != &r.grid || r.grid.kfx_filterdlg() != 1)
        return;
    // The answer holds the condition and its readable text, joined with ^. An empty answer removes
    // the row's filter but leaves its box ticked, so the table is still counted.
    const QString ls_msg = rt::message().StringParm;
    if (ls_msg.isEmpty()) {
        r.label.setText(QString());
        r.condition.clear();
        return;
    }
    const host::n_tpn_publicfunction inv_function;
    const QString condition = inv_function.uf_getparameter(ls_msg, 1, QStringLiteral("^"));
    // The statements put it inside their own brackets: it has to stay there.
    if (condition.isEmpty() || !zivuz::isSelfContained(condition)) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n统计条件有误，不能使用！"), 1, 1, 1);
        return;
    }
    r.label.setText(inv_function.uf_getparameter(ls_msg, 2, QStringLiteral("^")));
    // Label and condition change together and only after the check, so a refused condition leaves
    // the earlier pair in place.
    r.condition = condition;
}

void w_jzrcbltxfx_xz::box_clicked(int n)
{
    const Row &r = m_rows[size_t(n - 1)];
    if (r.box.checked()) {
        if (r.timeBase)
            r.timeBase->setEnabled(true);
        return;
    }
    // choice() copies the condition and label without asking whether the box is ticked, so an
    // unticked row must not keep them.
    r.label.setText(QString());
    r.condition.clear();
    if (r.timeBase) {
        // Disabling alone would not do: choice() looks at checked() and not at whether the button
        // is enabled.
        r.timeBase->setChecked(false);
        r.timeBase->setEnabled(false);
    }
}

ProportionChoice w_jzrcbltxfx_xz::choice() const
{
    ProportionChoice out;
    for (int i = 0; i < 2 * kTables; ++i) {
        const Row &r = m_rows[size_t(i)];
        // Index 4, for example, is the second table of the whole: 4 is not below 3, and 4 % 3 is
        // 1.
        ProportionSide &side = i < kTables ? out.part : out.whole;
        const size_t table = size_t(i % kTables);
        side.counted[table] = r.box.checked();
        side.conditions[table] = r.condition;
        side.labels[table] = r.label.text();
        // The first checked time base wins, and with none checked it stays unset. Only rows 1 to 3
        // have one, so i is also the table's index here.
        if (r.timeBase && r.timeBase->checked() && !out.timeBase)
            out.timeBase = static_cast<Table>(i);
    }
    return out;
}

void w_jzrcbltxfx_xz::cb_ok_clicked()
{
    const auto built = buildStatements(choice());
    if (const auto *notice = std::get_if<QString>(&built)) {
        host::msg(QStringLiteral("提示"), *notice, 2, 1, 1);
        return;
    }
    closeWithReturn(std::get<ProportionStatements>(built).answer());
}

void w_jzrcbltxfx_xz::cb_exit_clicked()
{
    // An empty answer tells the caller that nothing was chosen.
    closeWithReturn(QString());
}

} // namespace proportions
