#pragma once

#include <QString>

namespace triagestats {

// What sets the statistics windows apart: one record for each of the triage
// and observation-room statistics windows; everything else they share.
struct StatsFamily
{
    QString title;         // the window title, also the report title after the institution
    QString dataObject;    // of dw_1
    QString carrier;       // of dw_2, the columns the filter dialog offers; empty without a custom retrieve
    QString periodLine;    // how the period line starts
    bool exitIsCancel = true;
    // The buttons' picture texts (icon path, "&", tooltip).
    QString tagSave, tagJs, tagZdyjs, tagPrint, tagExit;

    static const StatsFamily &visits();      // w_jzrcfktj
    static const StatsFamily &intervals();   // w_jzrcfstj
    static const StatsFamily &monthly();     // w_jzyjrjrcfktj
    static const StatsFamily &roomDaily();   // w_jzmrlqrcfktj
    static const StatsFamily &roomMonthly(); // w_jzlqrjrcfktj
};

} // namespace triagestats
