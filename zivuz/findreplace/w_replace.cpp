/*
 * Replaces found text in the grid, one occurrence at a time or through all rows. The single
 * replace works in turns: one call selects an occurrence, the next puts the replacement there and
 * selects the one after it, with m_offered carrying the place between calls. Both ways search with
 * the inherited wf_find and take the replacement from wf_replacevalue. insideCells decides
 * throughout whether part of a text or the whole value is exchanged. Places in a cell count from
 * 1.
 */
#include "zivuz/findreplace/w_replace.h"

#include "zivuz/findreplace/maskedtext.h"
#include "platform/host/windows/windowbuilding.h"

#include "platform/datawindow/columntype.h"
#include "platform/datawindow/editstyle.h"
#include "platform/host/controls/hostpictures.h"
#include "platform/host/objects/n_tpn_utility.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

#include <cmath>
#include <limits>

namespace zivuz {

namespace {

const rt::WindowClass<w_replace> registered(QStringLiteral("w_replace"));

const QString kTitle = QStringLiteral("替换");
const QString kNotNumber = QStringLiteral("用来替换的内容不是一个有效的数值。");
const QString kNotWhole = QStringLiteral("用来替换的内容不是一个有效的整数。");
const QString kNotDate = QStringLiteral("用来替换的内容不是一个有效的日期。");
const QString kNotTime = QStringLiteral("用来替换的内容不是一个有效的时间。");
const QString kNotInList = QStringLiteral("用来替换的内容不是下拉列表中的一项。");
const QString kNoValue = QStringLiteral("这一列的内容不能替换。");

// As an upper end it means no limit. As a lowest start it leaves no place at all, which is how
// kfx_replace passes over a cell it has just changed whole.
constexpr int kAnyEnd = std::numeric_limits<int>::max();

// A text as a value of the column's type, or the reason it is none.
std::optional<rt::Value> typedValue(const QString &text, const dw::ColumnType &type, QString &why)
{
    using K = dw::ColumnType::Kind;
    switch (type.kind) {
    case K::Char: return rt::Value(text);
    case K::Number:
    case K::Real:
        if (rt::text::isNumber(text))
            return rt::Value(rt::text::number(text));
        why = kNotNumber;
        return std::nullopt;
    case K::Decimal:
        if (rt::text::isNumber(text))
            return rt::Value(rt::text::dec(text));
        why = kNotNumber;
        return std::nullopt;
    case K::Int:
    case K::Long:
    case K::ULong: {
        if (!rt::text::isNumber(text)) {
            why = kNotNumber;
            return std::nullopt;
        }
        const double number = rt::text::number(text);
        const double low = type.kind == K::Int ? -32768 : type.kind == K::Long ? -2147483648.0 : 1;
        const double high = type.kind == K::Int ? 32767 : type.kind == K::Long ? 2147483647.0 : 4294967295.0;
        if (type.kind == K::ULong && number < 1) {
            why = kNotNumber;
            return std::nullopt;
        }
        // A fraction and a number out of range share one message: for Int, 12.5 fails because its
        // whole part is 12, and 40000 because it is above 32767. After this test the cast to
        // qint64 cannot overflow.
        if (number != std::trunc(number) || number < low || number > high) {
            why = kNotWhole;
            return std::nullopt;
        }
        return rt::Value(qint64(number));
    }
    case K::Date:
        if (rt::text::isDate(text))
            return rt::Value(rt::text::date(text));
        why = kNotDate;
        return std::nullopt;
    case K::DateTime:
    case K::Timestamp:
        if (rt::text::isDate(text))
            return rt::Value(rt::text::dateTime(text));
        why = kNotDate;
        return std::nullopt;
    case K::Time:
        if (rt::text::isTime(text))
            return rt::Value(rt::text::time(text));
        why = kNotTime;
        return std::nullopt;
    case K::Blob: break;
    }
    why = kNoValue;
    return std::nullopt;
}

void tell(const QString &text, rt::MessageIcon icon)
{
    rt::messageBox(kTitle, text, icon, rt::MessageButtons::Ok);
}

// Redraw off for a run of changes, on again however the run ends.
class RedrawOff
{
public:
    explicit RedrawOff(host::u_qbv_dw &grid) : m_grid(grid) { m_grid.setRedraw(false); }
    // Runs on each way out of the block, early returns included. It switches redraw on whatever it
    // was before, so these objects must not be nested on one grid.
    ~RedrawOff() { m_grid.setRedraw(true); }
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    host::u_qbv_dw &m_grid;
};

} // namespace

w_replace::w_replace()
{
    declareClass(QStringLiteral("w_replace"));
    setTitle(QStringLiteral("替换"));
    resize(width(), 696);
    createControls();

    event(QStringLiteral("kfx_replace"), &w_replace::kfx_replace);
    event(QStringLiteral("kfx_replaceall"), &w_replace::kfx_replaceall);
    cb_replace.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        triggerEvent(QStringLiteral("kfx_replace"));
        return rt::Value();
    });
    cb_all.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        triggerEvent(QStringLiteral("kfx_replaceall"));
        return rt::Value();
    });
    // Extended and not set anew, because the find dialog's own scripts for these events have to
    // stay: followFindButton only copies the state of cb_ok.
    for (const char *event : {"editchanged", "losefocus"}) {
        sle_value.extendScript(QLatin1String(event), [this](const rt::ValueList &) {
            followFindButton();
            return rt::Value();
        });
    }
}

w_replace::~w_replace() = default;

void w_replace::createControls()
{
    host::setSystemPicture(p_sign, QStringLiteral("replace.bmp"));
    host::placeLabel(st_3, QStringLiteral("st_3"), 41, 272, 361, 76, QStringLiteral("替换为(&R):"));
    host::place(sle_replace, QStringLiteral("sle_replace"), 402, 256, 850, 88);
    sle_replace.setFont(QStringLiteral("宋体"), 9);
    sle_replace.setTabOrder(30);
    sle_replace.setText(QString());
    host::place(cb_replace, QStringLiteral("cb_replace"), 1303, 148, 480, host::kButtonHeight);
    cb_replace.setText(QStringLiteral("替换(&R)"));
    cb_replace.setTabOrder(80);
    cb_replace.setEnabled(false);
    host::place(cb_all, QStringLiteral("cb_all"), 1303, 256, 480, host::kButtonHeight);
    cb_all.setText(QStringLiteral("全部替换(&A)"));
    cb_all.setTabOrder(90);
    cb_all.setEnabled(false);
    for (host::u_qbv_cb *button : {&cb_replace, &cb_all})
        button->setFont(QStringLiteral("宋体"), 9);

    // The inherited controls are renumbered to let the new ones in between. The buttons stand 108
    // apart, so cancel moves to 256 + 108 = 364 and help to 472.
    cb_ok.setTabOrder(70);
    cb_cancel.move(1303, 364);
    cb_cancel.setTabOrder(100);
    cb_help.move(1303, 472);
    cb_help.setTabOrder(110);
    gb_1.move(gb_1.x(), 368);
    gb_1.setTabOrder(60);
    rb_up.move(rb_up.x(), 420);
    rb_down.move(rb_down.x(), 420);
    cbx_matchcase.move(cbx_matchcase.x(), 372);
    cbx_matchcase.setTabOrder(40);
    cbx_wholeword.move(cbx_wholeword.x(), 456);
    cbx_wholeword.setTabOrder(50);
    ddlb_column.setListHeight(480);

    for (rt::Control *control : std::initializer_list<rt::Control *>{&st_3, &cb_replace, &cb_all, &sle_replace})
        addControl(*control);
}

void w_replace::followFindButton()
{
    cb_replace.setEnabled(cb_ok.enabled());
    cb_all.setEnabled(cb_ok.enabled());
}

void w_replace::kfx_postopen()
{
    // The inherited step comes first, since followFindButton copies the state cb_ok has after it.
    // A null is_replace leaves the edit empty.
    w_find::kfx_postopen();
    if (grid() && !grid()->is_replace.isNull())
        sle_replace.setText(grid()->is_replace);
    followFindButton();
}

void w_replace::close_()
{
    w_find::close_();
    if (grid() && !grid()->is_replace.isNull())
        grid()->is_replace = sle_replace.text();
}

// --- Where the find text stands ------------------------------------------------

bool w_replace::insideCells() const
{
    // Only then does a replacement change part of a text. A number or date, a whole cell or a
    // drop-down, whose cell holds a code and not the text shown, gets a new value as a whole.
    return wf_columnkind() == ColumnKind::Text && !cbx_wholeword.checked() && !wf_isdropdown(is_column);
}

bool w_replace::cellMatches(qint32 row)
{
    // A search with equal ends tests that one row. With no current row (0 or less) no search is
    // made, and a refused search answers -1, which equals no row.
    return row >= 1 && wf_find(row, row) == row;
}

// Gives an occurrence lying wholly between minStart and maxEnd, both included: the first going
// down, the last going up. In xxabcxx, abc is found at index 2, so it starts at 3 and ends at 2 +
// 3 = 5; a maxEnd of 4 leaves it out. An empty find text stops at cellMatches, because its search
// is refused.
std::optional<w_replace::Occurrence> w_replace::occurrenceIn(qint32 row, int minStart, int maxEnd)
{
    if (!cellMatches(row))
        return std::nullopt;
    if (!insideCells()) {
        // A whole cell is one occurrence, which a place inside it has passed.
        if (minStart > 1 || maxEnd != kAnyEnd)
            return std::nullopt;
        return Occurrence{row, 1, 0};
    }
    const QString value = wf_foldcase(grid()->getItemString(row, is_column));
    const QString find = wf_foldcase(sle_value.text());
    const int length = int(find.size());
    std::optional<Occurrence> found;
    // Steps on by one character, so overlapping places count: aa in aaa is found at 1 and 2, and
    // going up takes 2.
    for (qsizetype at = value.indexOf(find, qMax(0, minStart - 1)); at >= 0; at = value.indexOf(find, at + 1)) {
        if (at + length > maxEnd)
            break;
        found = Occurrence{row, int(at + 1), length};
        if (!rb_up.checked())
            break;
    }
    return found;
}

// Looks first at what is left of the given row, then at the rows beyond it. A refused search and
// no match both return nothing; refused tells them apart.
std::optional<w_replace::Occurrence> w_replace::nextOccurrence(qint32 row, int minStart, int maxEnd, bool &refused)
{
    refused = false;
    const bool up = rb_up.checked();
    const qint32 rows = qint32(grid()->rowCount());
    if (row >= 1 && row <= rows) {
        if (const auto here = occurrenceIn(row, minStart, maxEnd))
            return here;
    }
    const qint32 from = up ? row - 1 : qMax(row, 0) + 1;
    // Ends the search at either edge instead of wrapping. The test is needed because wf_find turns
    // round when the end lies before the start: after the last of 5 rows, wf_find(6, 5) would
    // search backwards.
    if (from < 1 || from > rows)
        return std::nullopt;
    const qint32 found = wf_find(from, up ? 1 : rows);
    if (found < 0) {
        refused = true;
        return std::nullopt;
    }
    if (found == 0)
        return std::nullopt;
    return occurrenceIn(found, 1, kAnyEnd);
}

std::optional<w_replace::Occurrence> w_replace::selectedOccurrence(qint32 row) const
{
    const QString selected = grid()->selectedText();
    if (selected.isEmpty())
        return std::nullopt;
    if (!insideCells()) {
        // A value the user selected whole in the edit.
        if (selected != grid()->getText())
            return std::nullopt;
        return Occurrence{row, 1, 0};
    }
    const QString value = grid()->getItemString(row, is_column);
    // The selection counts places in the text as shown, mask included; valueRange turns them into
    // places in the value, where the replacement is made.
    const auto [start, count] =
        MaskedText(value, grid()->getText()).valueRange(grid()->selectedStart(), int(selected.size()));
    const QString find = sle_value.text();
    if (count != find.size() || wf_foldcase(value.mid(start - 1, count)) != wf_foldcase(find))
        return std::nullopt;
    return Occurrence{row, start, count};
}

// Used when the selection in the edit does not give the place. A whole cell needs no second look
// here, since kfx_replace has tested that the row matches.
std::optional<w_replace::Occurrence> w_replace::offeredOccurrence(qint32 row) const
{
    if (!m_offered || m_offered->row != row)
        return std::nullopt;
    if (!insideCells())
        return m_offered;
    // Still there: the user may have changed the cell since.
    const QString value = grid()->getItemString(row, is_column);
    // If abc was offered at 3 in xxabcxx and the cell now holds xabcxx, the three characters from
    // 3 are bcx and the offer lapses. A changed find text ends it the same way.
    if (wf_foldcase(value.mid(m_offered->start - 1, m_offered->length)) != wf_foldcase(sle_value.text()))
        return std::nullopt;
    return m_offered;
}

void w_replace::offer(const Occurrence &occurrence)
{
    host::u_qbv_dw &dw = *grid();
    dw.scrollToRow(occurrence.row);
    dw.setColumn(is_column);
    if (insideCells()) {
        const QString value = dw.getItemString(occurrence.row, is_column);
        const auto [start, length] = MaskedText(value, dw.getText()).shownRange(occurrence.start, occurrence.length);
        dw.selectText(start, length);
    } else {
        dw.selectText(1, int(dw.getText().size()));
    }
    dw.setFocus();
    m_offered = occurrence;
}

// --- Replacing -----------------------------------------------------------------

std::optional<rt::Value> w_replace::wf_replacevalue()
{
    const host::n_tpn_utility lnv_utility;
    const auto type = dw::ColumnType::parse(lnv_utility.of_getcolumntype(*grid(), is_column));
    const QString text = sle_replace.text();
    QString why = kNoValue;
    std::optional<rt::Value> value;
    if (type && wf_isdropdown(is_column)) {
        // A drop-down keeps codes: the replacement is one of its entries, by
        // the text it shows or by its code.
        const int column = grid()->columnNumber(is_column);
        for (const dw::CodeEntry &entry : dw::editChoices(*grid(), column)) {
            if (entry.display == text || entry.data == text) {
                value = typedValue(entry.data, *type, why);
                break;
            }
        }
        // Another reason than kNoValue means that an entry did fit but its code could not be
        // converted, and that reason is kept.
        if (!value && why == kNoValue)
            why = kNotInList;
    } else if (type) {
        value = typedValue(text, *type, why);
    }
    if (!value)
        tell(why, rt::MessageIcon::Information);
    return value;
}

// Works by place and not by search, so other occurrences in the cell stay: abc at 3 in xxabcxx
// replaced by Z gives xxZxx.
QString w_replace::replacedText(const QString &value, const Occurrence &occurrence) const
{
    return rt::text::replace(value, occurrence.start, occurrence.length, sle_replace.text());
}

QString w_replace::columnHeading() const
{
    const int item = int(is_columnname.indexOf(is_column)) + 1;
    return item > 0 ? ddlb_column.itemText(item) : is_column;
}

// Answers 1 when the cell was changed, 0 when it is not editable and -1 when setItem refuses; both
// failures are told to the user here. Inside cells the replacement value passed in is not used.
qint32 w_replace::wf_replace(const Occurrence &occurrence, const rt::Value &replacement)
{
    host::u_qbv_dw &dw = *grid();
    const host::n_tpn_utility lnv_utility;
    if (lnv_utility.of_getcolumneditstatus(dw, occurrence.row, is_column) != QLatin1String("editable")) {
        tell(QStringLiteral("第 %1 行的“%2”不能修改，没有替换。").arg(occurrence.row).arg(columnHeading()),
             rt::MessageIcon::Exclamation);
        return 0;
    }
    const rt::Value value =
        insideCells() ? rt::Value(replacedText(dw.getItemString(occurrence.row, is_column), occurrence)) : replacement;
    if (dw.setItem(occurrence.row, is_column, value) != 1) {
        tell(QStringLiteral("第 %1 行的“%2”不接受替换的内容，没有替换。").arg(occurrence.row).arg(columnHeading()),
             rt::MessageIcon::Exclamation);
        return -1;
    }
    return 1;
}

void w_replace::refusedSearch()
{
    tell(QStringLiteral("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。"), rt::MessageIcon::Exclamation);
    sle_value.setFocus();
}

// Answers 1 for a replacement, the row when an occurrence was only selected, 0 for none or a cell
// not editable, -1 for a refused search or value and -2 when the replacement text is no value of
// the column.
qint32 w_replace::kfx_replace()
{
    if (!grid())
        return 0;
    host::u_qbv_dw &dw = *grid();
    const qint32 row = qint32(dw.getRow());
    const bool matches = cellMatches(row);
    std::optional<Occurrence> target;
    // The selection belongs to the edit of the current column, so it counts only when that is the
    // column searched. What the user selected goes before what was offered.
    if (matches && dw.getColumnName().compare(is_column, Qt::CaseInsensitive) == 0) {
        target = selectedOccurrence(row);
        if (!target)
            target = offeredOccurrence(row);
    }
    if (!target) {
        // Nothing to replace yet: the current row's occurrence is shown, or
        // else the next one that find next finds.
        const qint32 found = matches ? row : qint32(triggerEvent(QStringLiteral("kfx_find")).toLongLong());
        const auto next = found > 0 ? occurrenceIn(found, 1, kAnyEnd) : std::nullopt;
        if (found < 0)
            refusedSearch();
        else if (!next)
            sle_value.setFocus();
        else
            offer(*next);
        return next ? next->row : qMin(found, qint32(0));
    }
    const std::optional<rt::Value> replacement = wf_replacevalue();
    if (!replacement)
        return -2;
    const qint32 rc = wf_replace(*target, *replacement);
    m_offered.reset();
    if (rc != 1)
        return rc;
    ++ii_counter;
    // The search goes on past the text just put in, never into it.
    const bool up = rb_up.checked();
    // These ends admit nothing, so after a whole-cell change the search goes straight to the next
    // row. Inside a cell one side stays open: going down, a replacement of 6 characters at 3 gives
    // a lowest start of 9; going up, the highest end is 2.
    int minStart = kAnyEnd;
    int maxEnd = 0;
    if (insideCells()) {
        minStart = up ? 1 : target->start + int(sle_replace.text().size());
        maxEnd = up ? target->start - 1 : kAnyEnd;
    }
    bool refused = false;
    if (const auto next = nextOccurrence(row, minStart, maxEnd, refused))
        offer(*next);
    else if (refused)
        refusedSearch();
    else
        sle_value.setFocus();
    return 1;
}

void w_replace::kfx_replaceall()
{
    if (!grid())
        return;
    host::u_qbv_dw &dw = *grid();
    const rt::PointerScope wait;
    ii_counter = 0;
    m_offered.reset();
    // An entry still open in the edit is put into the grid first, so that the search sees it; if
    // the grid does not take it, nothing is replaced.
    if (dw.acceptText() != 1)
        return;
    const std::optional<rt::Value> replacement = wf_replacevalue();
    if (!replacement)
        return;
    {
        const RedrawOff gathered(dw);
        const bool up = rb_up.checked();
        const qint32 rows = qint32(dw.rowCount());
        dw.setRow(up ? rows : 1);
        dw.setColumn(is_column);
        // Each cell once, the search always past it: a replacement that
        // matches again is not met again.
        for (qint32 from = up ? rows : 1; from >= 1 && from <= rows;) {
            const qint32 row = wf_find(from, up ? 1 : rows);
            if (row < 0) {
                refusedSearch();
                return;
            }
            if (row == 0)
                break;
            rt::Value value = *replacement;
            if (insideCells()) {
                // Every occurrence in the cell, left to right, in one change.
                QString text = dw.getItemString(row, is_column);
                // QString::replace does not search the text it has put in, so changing a to aa
                // ends after one pass.
                text.replace(sle_value.text(), sle_replace.text(),
                             cbx_matchcase.checked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
                value = rt::Value(text);
            }
            const host::n_tpn_utility lnv_utility;
            // The first cell that cannot be changed stops the run. Cells changed before it stay
            // changed, the message gives their number, and the grid is scrolled to the row that
            // failed.
            if (lnv_utility.of_getcolumneditstatus(dw, row, is_column) != QLatin1String("editable")
                || dw.setItem(row, is_column, value) != 1) {
                tell(QStringLiteral("第 %1 行的“%2”不能替换，替换到此为止，共替换了 %3 条记录。")
                         .arg(row)
                         .arg(columnHeading())
                         .arg(ii_counter),
                     rt::MessageIcon::Exclamation);
                dw.scrollToRow(row);
                return;
            }
            // Counts one per cell, however many occurrences it held.
            ++ii_counter;
            from = up ? row - 1 : row + 1;
        }
    }
    tell(QStringLiteral("替换完成，共替换了 ") + QString::number(ii_counter) + QStringLiteral(" 条记录。"),
         rt::MessageIcon::Information);
    dw.setFocus();
}

} // namespace zivuz
