#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_link.h"
#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// The about box: the application's name, version, copyright and home page,
// all as the application manager gnv_app gives them; a click on the home page
// opens it in the web browser. Only the OK button is shown; it reads no
// parameter and answers nothing.
class w_about : public w_dialog
{
    Q_OBJECT
public:
    w_about();

    rt::StaticText st_appname;
    rt::StaticText st_version;
    rt::StaticText st_copyright;
    host::u_qbv_gb gb_1;
    rt::StaticText st_declare;
    host::u_qbv_link st_homepage;

    void open();
    qint32 st_homepage_clicked();

private:
    void createControls();
};

} // namespace zivuz
