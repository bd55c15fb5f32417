#pragma once

#include "zivuz/findreplace/w_find.h"

#include "platform/host/controls/u_qbv_cb.h"
#include "platform/runtime/value.h"

#include <optional>

namespace zivuz {

// The replace dialog: the find dialog with a replacement text, "替换(&R)" and
// "全部替换(&A)". The grid remembers the replacement as it remembers the
// rest (is_replace).
//
// "替换(&R)" replaces the occurrence of the find text that is selected in the
// grid's current cell (the one the dialog selected, or one the user selected
// there), then selects the next occurrence; with none selected it selects the
// next one and replaces nothing. A text cell without whole-cell matching is
// replaced inside; numbers, dates and times as values of the column's own
// type. "全部替换(&A)" replaces every matching cell of the column once, from
// the first row (the last going up) on, and says how many it replaced; a cell
// that cannot be changed stops it with a message that says where, and what
// was replaced before stays.
class w_replace : public w_find
{
    Q_OBJECT
public:
    w_replace();
    ~w_replace() override;

    rt::StaticText st_3;
    host::u_qbv_cb cb_replace;
    host::u_qbv_cb cb_all;
    host::u_qbv_sle sle_replace;

    // The cells replaced since Replace All last started.
    qint32 ii_counter = 0;

    void kfx_postopen() override;
    void close_() override;
    // One press of "替换(&R)": 1 replaced, the row of a newly selected
    // occurrence, 0 for nothing to replace, -1 when the search was refused,
    // -2 for a replacement that is no value of the column.
    qint32 kfx_replace();
    void kfx_replaceall();

protected:
    // One occurrence of the find text: a row, and in a text cell matched
    // inside, the place of the text (positions from 1); any other cell
    // stands as a whole (start 1, length 0).
    struct Occurrence
    {
        qint32 row = 0;
        int start = 1;
        int length = 0;
    };
    // Replaces the occurrence in the grid: 1, or 0 when the cell cannot be
    // changed and -1 when the grid refused the value (the user is told).
    qint32 wf_replace(const Occurrence &occurrence, const rt::Value &replacement);

private:
    void createControls();
    void followFindButton();

    bool insideCells() const;
    bool cellMatches(qint32 row);
    std::optional<Occurrence> occurrenceIn(qint32 row, int minStart, int maxEnd);
    // The next occurrence from the place given, in the chosen direction, in
    // that row's cell and then in the rows beyond; -1 in row when the search
    // was refused.
    std::optional<Occurrence> nextOccurrence(qint32 row, int minStart, int maxEnd, bool &refused);
    std::optional<Occurrence> selectedOccurrence(qint32 row) const;
    std::optional<Occurrence> offeredOccurrence(qint32 row) const;
    void offer(const Occurrence &occurrence);
    // The replacement as a value the column takes; nullopt after telling the
    // user why it is none.
    std::optional<rt::Value> wf_replacevalue();
    QString replacedText(const QString &value, const Occurrence &occurrence) const;
    QString columnHeading() const;
    void refusedSearch();

    std::optional<Occurrence> m_offered;
};

} // namespace zivuz
