#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/runtime/controls/multilineedit.h"

namespace zivuz {

// The system's own message box. Message.StringParm holds the five values of
// msg joined by "^": title, text, picture (1 error, 2 notice), button style
// (1 one button, else yes and no) and the button that takes the focus. It
// answers 1 for the first button and 2 for the second in Message.DoubleParm.
class w_message : public w_dialog
{
    Q_OBJECT
public:
    w_message();

    rt::MultiLineEdit mle_1;

    void open();
    qint32 cb_ok_clicked();
    qint32 cb_cancel_clicked();
    void cb_ok_ue_keydown(int key);
    void cb_cancel_ue_keydown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
};

} // namespace zivuz
