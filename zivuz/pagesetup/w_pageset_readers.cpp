// The readers of w_pageset: each keeps the grid's setting as found and shows
// it; and the printer set-up, which takes the chosen printer's paper, source
// and orientation over into the grid.

#include "zivuz/pagesetup/w_pageset.h"

#include "platform/runtime/pointer.h"

#include <cmath>

namespace zivuz {

namespace {

// This text must equal what of_getpapername answers for a paper without a name, because
// wf_getprintersize compares the two to decide which entries get a number.
const QString kUnknownPaper = QStringLiteral("未知规格的纸张");
// This entry stands for setting 0 and is added only when needed. It is a different text from the
// printer's own "自动选择", which is one of the twelve named sources.
const QString kAutomatic = QStringLiteral("自动选定");

QString describeOf(host::u_qbv_dw &grid, const char *property)
{
    return grid.describe(QLatin1String(property));
}

} // namespace

// Text that is not a whole number counts as 0 and shows as "0". With 100 stored units to a shown
// one, 5 shows as 0.05 and 40000 as 400.
QString w_pageset::shownLength(const QString &stored, bool across) const
{
    const double factor = across ? m_storedPerShownX : m_storedPerShownY;
    const double shown = double(stored.trimmed().toLongLong()) / factor;
    // Two places at most, and none that are 0: 254 shows 2.54, 1000 shows 10.
    QString text = QString::number(shown, 'f', 2);
    // The test for the point protects the zeros of whole numbers: "10.00" shrinks to "10." and
    // then "10", where the loop stops.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}

// Rounding, not cutting off, keeps 2.54 times 100 at 254 even if the product falls just below it.
// Text that is not a number gives "0".
QString w_pageset::storedLength(const QString &shown, bool across) const
{
    const double factor = across ? m_storedPerShownX : m_storedPerShownY;
    return QString::number(std::llround(shown.trimmed().toDouble() * factor));
}

// Entries are appended and positions start again at 1, so the list and both tables must be empty
// beforehand. For papers 1, 5, 8, 9 and 11, code 8 gets position 3, and the two tables then lead
// from either number to the other.
void w_pageset::wf_getprintersize()
{
    inv_printer.of_checksuppaper(is_pbprinter);
    int position = 0;
    int unnamed = 1;
    for (int code = 1; code <= 256; ++code) {
        if (!inv_printer.ib_papersize[size_t(code)])
            continue;
        ++position;
        QString name = inv_printer.of_getpapername(code);
        // Only nameless papers advance this number, so it tells equal names apart and says nothing
        // about the paper code.
        if (name == kUnknownPaper)
            name += QStringLiteral(" - ") + QString::number(unnamed++);
        ddlb_size.addItem(name);
        ii_ddlb_point[size_t(position)] = code;
        ii_paper[size_t(code)] = position;
    }
}

// Only the code is used here; width and height are needed just for the call. If the code has no
// entry, the selection is left alone.
void w_pageset::selectPrinterPaper()
{
    qint32 code = 0;
    qint32 width = 0;
    qint32 height = 0;
    inv_printer.of_getpapersize(is_pbprinter, code, width, height);
    if (code >= 1 && code <= 256 && ii_paper[size_t(code)] > 0)
        ddlb_size.selectItem(ii_paper[size_t(code)]);
}

// Needs ii_paper filled, so wf_getprintersize has to run first. The range check comes before the
// lookup because the code indexes that table.
void w_pageset::wf_getdwsize()
{
    is_oldsize = describeOf(*idw_active(), "datawindow.print.paper.size");
    bool number = false;
    const qint32 code = is_oldsize.toInt(&number);
    // A paper the printer does not take shows the printer's own; the grid
    // keeps its paper until the user picks one.
    if (is_oldsize != QLatin1String("0") && number && code >= 1 && code <= 256 && ii_paper[size_t(code)] > 0)
        ddlb_size.selectItem(ii_paper[size_t(code)]);
    else
        selectPrinterPaper();
}

// The code at index i belongs to list entry i + 1. Entries must be added through here, or the
// codes sent to the grid would no longer match the names shown.
int w_pageset::addSource(const QString &name, qint32 code)
{
    m_sourceCodes.append(code);
    return ddlb_source.addItem(name);
}

// Positions start at 1, which leaves 0 free to mean that no entry has this name.
int w_pageset::sourceItem(const QString &name) const
{
    for (int i = 1; i <= ddlb_source.totalItems(); ++i) {
        if (ddlb_source.itemText(i) == name)
            return i;
    }
    return 0;
}

// This appends the twelve named sources on each call, so it is meant for an empty list;
// kfx_printersetup looks up single entries instead of calling it again.
void w_pageset::wf_getsource()
{
    for (qint32 code = 1; code <= 12; ++code)
        addSource(inv_printer.of_getsourcename(code), code);
    is_oldsource = describeOf(*idw_active(), "datawindow.print.paper.source");
    if (is_oldsource != QLatin1String("0")) {
        ddlb_source.selectItem(int(m_sourceCodes.indexOf(is_oldsource.toInt())) + 1);
        return;
    }
    // The search goes by name. If the printer's source is among the twelve, that entry is selected
    // while the grid keeps its 0; otherwise an entry with code 0 is added.
    const int item = sourceItem(inv_printer.of_getsourcename(inv_printer.of_getsource(is_pbprinter)));
    // The printer chooses; the entry for that stands for the setting 0.
    ddlb_source.selectItem(item > 0 ? item : addSource(kAutomatic, 0));
}

void w_pageset::wf_getorientation()
{
    // The setting found is kept as it is, so that a restore gives it back;
    // where it names none, the buttons show the printer's.
    is_oldorientation = describeOf(*idw_active(), "datawindow.print.orientation");
    // Only "1" and "2" decide by themselves. For any other value the printer is asked, and each
    // answer but 1 shows as landscape.
    bool landscape = is_oldorientation == QLatin1String("1");
    if (is_oldorientation != QLatin1String("1") && is_oldorientation != QLatin1String("2"))
        landscape = inv_printer.of_getpaperorientation(is_pbprinter) != 1;
    rb_landscape.setChecked(landscape);
    rb_portrait.setChecked(!landscape);
}

// The old values are kept as the grid's own text, not as shown, since shown lengths are rounded to
// two places and could not always be turned back exactly.
void w_pageset::wf_getmargins()
{
    host::u_qbv_dw &grid = *idw_active();
    is_oldtop = describeOf(grid, "datawindow.print.margin.top");
    is_oldbottom = describeOf(grid, "datawindow.print.margin.bottom");
    is_oldright = describeOf(grid, "datawindow.print.margin.right");
    is_oldleft = describeOf(grid, "datawindow.print.margin.left");
    em_top.setText(shownLength(is_oldtop, false));
    em_bottom.setText(shownLength(is_oldbottom, false));
    em_right.setText(shownLength(is_oldright, true));
    em_left.setText(shownLength(is_oldleft, true));
}

void w_pageset::wf_getnewspaper()
{
    is_oldcolumns = describeOf(*idw_active(), "datawindow.print.columns");
    is_oldcolwidth = describeOf(*idw_active(), "datawindow.print.columns.width");
    em_columns.setText(is_oldcolumns);
    em_colwidth.setText(shownLength(is_oldcolwidth, true));
}

void w_pageset::wf_getquality()
{
    is_oldquality = describeOf(*idw_active(), "datawindow.print.quality");
    // Quality 0 is the first entry, so 4 selects the fifth.
    ddlb_quality.selectItem(is_oldquality.toInt() + 1);
}

void w_pageset::wf_getscale()
{
    is_oldscale = describeOf(*idw_active(), "datawindow.print.scale");
    em_scale.setText(is_oldscale);
}

void w_pageset::wf_getcolor()
{
    is_oldcolor = describeOf(*idw_active(), "datawindow.print.color");
    cbx_color.setChecked(is_oldcolor == QLatin1String("0"));
}

void w_pageset::wf_getpagecount()
{
    st_pagecount.setText(describeOf(*idw_active(), "Evaluate('PageCount()',0)"));
}

// Leaving the printer dialog with any answer but 1 returns before anything is touched. After that,
// redrawing and the preview stay off until the last lines, so no return may be added in between
// without switching them on again.
void w_pageset::kfx_printersetup()
{
    if (inv_printer.of_printersetupdlg(widget(), 0) != 1)
        return;
    host::u_qbv_dw &grid = *idw_active();
    const rt::PointerScope wait;
    grid.setRedraw(false);
    apply(QStringLiteral("datawindow.print.preview"), QStringLiteral("no"));
    // The name must be renewed first, because the queries below for paper, source and orientation
    // all pass it on.
    is_pbprinter = inv_printer.of_getpbprinter();

    ddlb_size.reset();
    // Codes of the former printer would otherwise still point at positions in the list that has
    // just been emptied.
    ii_paper.fill(0);
    ii_ddlb_point.fill(0);
    wf_getprintersize();
    qint32 code = 0;
    qint32 width = 0;
    qint32 height = 0;
    inv_printer.of_getpapersize(is_pbprinter, code, width, height);
    if (const QString refused = apply(QStringLiteral("datawindow.print.paper.size"), QString::number(code));
        refused.isEmpty()) {
        // The grid may take a paper that has no entry in the list; the setting then stands without
        // a selection.
        if (code >= 1 && code <= 256 && ii_paper[size_t(code)] > 0)
            ddlb_size.selectItem(ii_paper[size_t(code)]);
        ib_change = true;
        wf_getpagecount();
    } else {
        tellRefused(QStringLiteral("设置纸张大小错误"), QStringLiteral("未能正确设置纸张大小，可能文档不支持此规格的纸张。"),
                    refused);
    }

    const qint32 source = inv_printer.of_getsource(is_pbprinter);
    if (const QString refused = apply(QStringLiteral("datawindow.print.paper.source"), QString::number(source));
        refused.isEmpty()) {
        const QString name = source == 0 ? kAutomatic : inv_printer.of_getsourcename(source);
        // The source list is not rebuilt for the new printer. Looking up the name first keeps a
        // source from being added twice.
        int item = sourceItem(name);
        if (item == 0)
            item = addSource(name, source);
        ddlb_source.selectItem(item);
        ib_change = true;
    } else {
        tellRefused(QStringLiteral("设置纸张来源错误"), QStringLiteral("未能正确设置纸张来源，可能文档不支持此设置。"),
                    refused);
    }

    rt::RadioButton &orientation = inv_printer.of_getpaperorientation(is_pbprinter) == 1
                                       ? static_cast<rt::RadioButton &>(rb_portrait)
                                       : static_cast<rt::RadioButton &>(rb_landscape);
    // The click script sends the orientation, counts the pages again and sets ib_change, so an
    // accepted printer dialog counts as a change even if paper and source were refused.
    orientation.triggerEvent(QStringLiteral("clicked"));
    orientation.setChecked(true);

    apply(QStringLiteral("datawindow.print.preview"), QStringLiteral("yes"));
    grid.setRedraw(true);
}

} // namespace zivuz
