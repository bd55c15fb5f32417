#pragma once

#include <QString>

namespace assessments {

// What sets the two assessment query windows apart: one record for the
// admission assessments, one for the trauma assessments; everything else
// they share.
struct AssessmentFamily
{
    QString title;        // the window title, also the grid title after the institution
    QString dataObject;   // of dw_1
    QString entryWindow;  // the host's entry window a double click opens
    bool lockLiftsYear = false;  // the administrator lock lets a period past a year through
    // The buttons' picture texts (icon path, "&", tooltip).
    QString tagJs, tagZdyjs, tagFilter, tagSave, tagPrint, tagExit;

    static const AssessmentFamily &admission();
    static const AssessmentFamily &trauma();
};

} // namespace assessments
