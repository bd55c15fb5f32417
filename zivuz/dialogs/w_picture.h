#pragma once

#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/picture.h"
#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// A borderless popup that shows one picture over its whole area with a few
// labels over it. Message.StringParm: picture file, width, height and mode
// joined by "^". In the notice mode (any mode but the two below) it stays
// disabled until its opener closes it; "help" shows the contact labels and
// closes on a click on the picture; "backpicture" shows the picture alone at
// exactly the given size in window units. It answers nothing.
class w_picture : public host::w_base
{
    Q_OBJECT
public:
    w_picture();

    rt::StaticText st_xtgg;
    rt::Picture p_1;
    rt::StaticText st_tsxx;
    rt::StaticText st_author;
    rt::StaticText st_lxdh;
    rt::StaticText st_email;

    QString is_window;

    void open();
    void resizeEvent(qint32 sizetype, qint32 newwidth, qint32 newheight);
    qint32 p_1_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void setInputEnabled(bool on);
    void placeNoticeLabels(int height);
    void placeContactLabels(int width, int height);
};

} // namespace zivuz
