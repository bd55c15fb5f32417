#pragma once

#include <QString>

namespace regqueries {

// What sets the three registration query windows apart: one record each for
// the triage, entry and departure queries; everything else they share.
struct RegQueryFamily
{
    QString title;          // the window title, also the grid title after the institution
    QString dataObject;     // of dw_1
    QString periodLine;     // how a retrieve's period line starts
    QString numberHeading;  // the heading relabelled with the parameter "唯一号名称"
    QString keyColumn;      // the triage record number of a row
    QString registrationWindow;
    QString sortButton;     // the sort button's name in the window
    bool hasReportGrid = false;
    // The buttons' picture texts (icon path, "&", tooltip).
    QString tagJs, tagSave, tagZdyjs, tagFilter, tagPrint, tagExit;

    static const RegQueryFamily &triage();
    static const RegQueryFamily &entry();
    static const RegQueryFamily &departure();
};

} // namespace regqueries
