#pragma once

#include "kelvra_report/roomcounts/roomstatement.h"
#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar.h"
#include "platform/runtime/controls/dropdownlistbox.h"
#include "platform/runtime/controls/multilineedit.h"

namespace roomcounts {

// The observation-room count windows: whole days in uo_1, the counting rule
// in ddlb_1, and a statement built day by day for every retrieve. The daily
// window and the monthly one differ in their report and their titles.
class w_roomcount : public triagestats::w_statwindow
{
    Q_OBJECT
public:
    rt::DropDownListBox ddlb_1;
    rt::MultiLineEdit mle_1;
    host::uo_calendar uo_1;

    void open();
    void cb_js_clicked() override;
    // The retrieve narrowed by a condition from the filter dialog, built into
    // every day's blocks.
    void cb_zdyjs_clicked();

protected:
    explicit w_roomcount(const triagestats::StatsFamily &family);

    virtual RoomStatement::Shape shape() const = 0;
    // The report title for the rule item, after the institution.
    virtual QString titleFor(const QString &rule) const = 0;
    // The dates of the period line of a retrieve by period.
    virtual QString beginText() const = 0;
    virtual QString endText() const = 0;

private:
    void retrieveWith(const std::optional<FilterAnswer> &answer);
};

} // namespace roomcounts
