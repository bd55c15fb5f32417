#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/objects/n_tpn_printer.h"
#include "platform/host/controls/u_qbv_cb.h"
#include "platform/host/controls/u_qbv_cbx.h"
#include "platform/host/controls/u_qbv_ddlb.h"
#include "platform/host/controls/u_qbv_em.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_rb.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>

#include <array>

namespace zivuz {

// The page setup of a grid: paper size and source, orientation, margins,
// newspaper columns and their width, quality, scale and black-and-white
// printing. The grid shows its print preview while the dialog is open, and
// every change goes to the grid at once, so the preview follows it. OK keeps
// what the grid has; any other close, after a change, puts back every setting
// found at opening. Either way the preview returns to what it was.
//
// Lengths show in tenths of an inch for a grid measured in thousandths of an
// inch, and in millimetres for every other grid (thousandths of a centimetre
// divided by 100; window units and pixels converted), exactly as stored.
class w_pageset : public w_dialog
{
    Q_OBJECT
public:
    w_pageset();
    ~w_pageset() override;

    host::u_qbv_gb gb_6;
    host::u_qbv_gb gb_4;
    host::u_qbv_gb gb_5;
    host::u_qbv_gb gb_3;
    host::u_qbv_gb gb_1;
    host::u_qbv_rb rb_portrait;
    rt::StaticText st_1;
    rt::StaticText st_5;
    rt::StaticText st_6;
    rt::StaticText st_7;
    rt::StaticText st_8;
    host::u_qbv_cb cb_printersetup;
    rt::StaticText st_9;
    rt::StaticText st_11;
    host::u_qbv_cbx cbx_color;
    rt::StaticText st_12;
    rt::StaticText st_13;
    rt::StaticText st_14;
    host::u_qbv_rb rb_landscape;
    host::u_qbv_gb gb_2;
    rt::StaticText st_pagecount;
    rt::StaticText st_2;
    rt::StaticText st_3;
    rt::StaticText st_unit1;
    host::u_qbv_ddlb ddlb_source;
    host::u_qbv_ddlb ddlb_size;
    host::u_qbv_ddlb ddlb_quality;
    rt::StaticText st_unit2;
    host::u_qbv_em em_columns;
    host::u_qbv_em em_colwidth;
    host::u_qbv_em em_bottom;
    host::u_qbv_em em_top;
    host::u_qbv_em em_left;
    host::u_qbv_em em_right;
    host::u_qbv_em em_scale;

    host::n_tpn_printer inv_printer;
    qint32 ii_papersize = 0;
    std::array<qint32, 257> ii_ddlb_point{}; // list position (1 to 256) to paper code
    std::array<qint32, 257> ii_paper{};      // paper code (1 to 256) to list position
    bool ib_change = false;
    bool ib_save = false;
    QString is_pbprinter;
    QString is_oldpreview;
    QString is_oldsize;
    QString is_oldsource;
    QString is_oldtop;
    QString is_oldleft;
    QString is_oldright;
    QString is_oldbottom;
    QString is_oldorientation;
    QString is_oldcolumns;
    QString is_oldcolwidth;
    QString is_oldquality;
    QString is_oldscale;
    QString is_oldcolor;

    void kfx_preopen() override;
    void open();
    void kfx_postopen() override;
    rt::Value kfx_default() override;
    void kfx_cancel() override;
    qint32 closequery();
    void close_();
    void kfx_printersetup();

    // The readers: each keeps its setting as found and shows it.
    void wf_getprintersize();
    void wf_getdwsize();
    void wf_getsource();
    void wf_getorientation();
    void wf_getmargins();
    void wf_getnewspaper();
    void wf_getquality();
    void wf_getscale();
    void wf_getcolor();
    void wf_getpagecount();

private:
    void createControls();
    void scriptControls();
    void showUnits();
    void restore();

    // A setting given to the grid; the grid's refusal, or "" when it took it.
    QString apply(const QString &property, const QString &value);
    // A length as the grid stores it, shown; and a shown length as stored.
    QString shownLength(const QString &stored, bool across) const;
    QString storedLength(const QString &shown, bool across) const;
    void lengthChanged(host::u_qbv_em &field, const QString &property, bool across);
    void selectPrinterPaper();
    // The grid refused a setting: the setting's title and words, and the grid's answer.
    static void tellRefused(const QString &title, const QString &text, const QString &answer);
    int sourceItem(const QString &name) const;
    int addSource(const QString &name, qint32 code);

    // The source setting of each entry of ddlb_source: its position for the
    // twelve named ones, 0 (the printer's own choice) for "自动选定", the
    // printer's code for one a printer set-up added.
    QList<qint32> m_sourceCodes;
    // Units of the grid's lengths: stored units per shown unit, across (x) and down (y).
    double m_storedPerShownX = 100;
    double m_storedPerShownY = 100;
};

} // namespace zivuz
