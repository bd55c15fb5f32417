#pragma once

#include "platform/host/objects/n_cst_tr.h"

#include <QString>

// The host's global variables, as every window of the system reads them. The
// sign-in record `login` is the sign-in window's structure and is declared
// with it.
namespace host {

// The main database (reports, lists, grid updates), a second connection to it
// for writes that must not ride on sqlca, the program-update database and the
// hospital information system.
extern n_cst_tr sqlca;
extern n_cst_tr sqlca2;
extern n_cst_tr updatetrans;
extern n_cst_tr histrans;

extern qint16 gi_xtxh;        // the running system's number
extern QString gs_xtmc;       // its name
extern QString gs_appversion; // the running client's version (program files compare with it)
extern QString gs_nicaddress; // this machine's network-card address
extern bool gb_update;        // a program upgrade is under way

// Set by the host before it opens the connection dialog for a transaction:
// the name shown in its title, its registry sub-key and the settings key.
extern QString gs_transname;
extern QString gs_transpath;
extern QString gs_key;

extern qint16 gi_filter;      // the filter dialog's mode (1: a condition for a new retrieve)
extern qint16 gi_yjfjms;      // triage grade shown: 1 the stored manual grade, else the computed one
extern qint16 gi_ckcdxh;      // the window-menu position at which sheets open

extern qint32 gl_wincolor;    // window background
extern qint32 gl_editcolor1;  // edit field backgrounds
extern qint32 gl_editcolor2;

// This machine's first network-card address, twelve hexadecimal digits
// ("001A2B3C4D5E"), or empty.
QString machineNicAddress();

} // namespace host
