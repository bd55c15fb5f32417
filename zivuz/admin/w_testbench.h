#pragma once

// The class w_test lives in w_testbench.*: a source named *_test.cpp is a
// test program's.

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/host/objects/n_bitmap.h"
#include "platform/host/controls/u_toolbarstrip.h"
#include "platform/runtime/controls/commandbutton.h"
#include "platform/runtime/controls/progressbar.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/tab.h"
#include "platform/runtime/window.h"

#include <memory>

namespace zivuz {

class m_paint;

// The developer's test bench: tries out host services (screen capture, the
// tool-bar strip, the stored-procedure call, enciphering and digests) and
// two data rules: the pinyin input codes of units and the birth dates read
// from identity numbers. Opened by class name, for a user whose groups grant
// it; answers nothing.
class w_test : public rt::Window
{
    Q_OBJECT
public:
    w_test();
    ~w_test() override;

    rt::CommandButton cb_capture_screen;
    dw::DataWindowControl dw_4;
    host::u_toolbarstrip dw_3;
    rt::HProgressBar ole_bar;
    rt::Tab tab_1;
    rt::TabPage tabpage_1;
    dw::DataWindowControl dw_1;
    rt::CommandButton cb_5;
    rt::CommandButton cb_3;
    rt::CommandButton cb_8;
    rt::TabPage tabpage_2;
    rt::SingleLineEdit sle_1;
    rt::SingleLineEdit sle_2;
    rt::SingleLineEdit sle_3;
    rt::SingleLineEdit sle_4;
    rt::CommandButton cb_1;
    rt::CommandButton cb_2;
    rt::CommandButton cb_7;
    rt::TabPage tabpage_3;
    dw::DataWindowControl dw_2;
    rt::CommandButton cb_6;
    rt::CommandButton cb_4;

    std::unique_ptr<m_paint> lm_paint;
    host::n_bitmap in_bitmap;
    QString is_tempdir;

    void open();
    qint32 dw_3_constructor();
    void cb_capture_screen_clicked();
    void cb_8_clicked();
    void cb_3_clicked();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_7_clicked();
    void cb_4_clicked();

    // The date text an identity number gives ("19" and the six or four
    // digits of the short forms, the eight of the long ones), or empty for a
    // number of another length or one marked "(港)".
    static QString wf_birthdatetext(const QString &as_sfzhm);

private:
    void createControls();
};

} // namespace zivuz
