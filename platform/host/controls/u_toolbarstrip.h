#pragma once

#include "platform/runtime/controls/control.h"

#include <QString>

#include <memory>
#include <vector>

class QToolButton;

namespace host {

class u_toolbarstrip;

// One button of a tool-bar strip: a picture and a text, with its tooltip and
// status-line help. Made by its window, placed with of_move, and handed to
// the strip with of_add, which then owns it. Raises clicked when pressed.
class u_toolbarbutton : public rt::PowerObject
{
    Q_OBJECT
public:
    u_toolbarbutton();
    ~u_toolbarbutton() override;

    // Makes the button on the strip with its picture file, text, tooltip
    // and status-line help; 1.
    qint32 of_init(u_toolbarstrip &strip, const QString &picture, const QString &text, const QString &tip,
                   const QString &microhelp);
    // Places the button on its strip, in window units; 1, or -1 before of_init.
    qint32 of_move(int x, int y);

    int x() const { return m_x; }
    int y() const { return m_y; }
    // The button's width on the strip, in window units; 0 before of_init.
    int width() const;
    QString text() const;
    QString microHelp() const { return m_microhelp; }

private:
    friend class u_toolbarstrip;
    u_toolbarstrip *m_strip = nullptr;
    QToolButton *m_button = nullptr;   // a child of the strip's widget
    QString m_microhelp;
    int m_x = 0;
    int m_y = 0;
};

// A strip of tool-bar buttons laid side by side. While ib_draw is false the
// strip does not repaint, so that a button can be made and placed without
// showing half-done.
class u_toolbarstrip : public rt::Control
{
    Q_OBJECT
public:
    u_toolbarstrip();
    ~u_toolbarstrip() override;

    bool ib_draw = true;

    // Where the next button goes: the right edge of the rightmost button, in
    // window units; 0 on an empty strip.
    qint32 of_getmaxwidth() const;
    // Puts the button on the strip and keeps it; answers the number of
    // buttons, or -1 for a button not made on this strip.
    qint32 of_add(std::unique_ptr<u_toolbarbutton> button);
    const std::vector<std::unique_ptr<u_toolbarbutton>> &buttons() const { return m_buttons; }

private:
    friend class u_toolbarbutton;
    void repaint();

    std::vector<std::unique_ptr<u_toolbarbutton>> m_buttons;
};

} // namespace host
