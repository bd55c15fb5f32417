#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/window.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QKeyEvent;

namespace rt {

// The common base of the runtime's controls (its "dragobject"): a thin owner of
// one Qt widget with the runtime's properties. Position and size are kept in
// window units exactly as set; colours are BGR longs. Each control raises
// getfocus, losefocus and key (key code, key flags) by name.
//
// A control is usually a member of its window, built in the window's
// constructor and handed to addControl() in creation order. The control owns its
// widget; the window's widget only hosts it.
//
// A new kind of control (the data window control among them) derives from
// Control, hands its widget to the constructor and raises its own events by
// name; focus, key, position, colours and Tab order come from here.
class Control : public PowerObject
{
    Q_OBJECT
public:
    ~Control() override;

    Window *parentWindow() const { return m_window; }
    QWidget *widget() const { return m_widget.data(); }

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool visible() const { return m_visible; }
    void setVisible(bool on);

    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void move(int x, int y);
    void resize(int width, int height);
    void setGeometry(int x, int y, int width, int height);

    // -1 (the default) keeps the creation order; 0 takes the control out of
    // the Tab chain; other values order the chain.
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }

    qint32 backColor() const { return m_backColor; }
    void setBackColor(qint32 bgr);
    qint32 textColor() const { return m_textColor; }
    void setTextColor(qint32 bgr);
    // Face name, size in points and weight (400 regular, 700 bold).
    void setFont(const QString &face, int points, int weight = 400);

    int setFocus();
    void setRedraw(bool on);

    // Commits a change the user typed and has not committed yet, as leaving
    // the control does: the edits raise modified. A button the user presses
    // commits the control it takes the focus from before its clicked runs.
    virtual void commitEdit() {}
    // The control whose widget is the widget or holds it; null for none.
    static Control *holding(QWidget *widget);

protected:
    explicit Control(std::unique_ptr<QWidget> widget);

    template <class W>
    W *widgetAs() const
    {
        return static_cast<W *>(m_widget.data());
    }

    // Called as the focus leaves the control, before losefocus; it commits
    // the user's change (commitEdit).
    virtual void leavingFocus() { commitEdit(); }
    // Called for each key pressed in the control before the key event.
    virtual void keyPressed(QKeyEvent &) {}
    // Called once the control's widget is on its window.
    virtual void attached() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Window;
    friend class Tab;
    friend class TabPage;
    void attach(Window &window, QWidget *container);
    void detach();
    void applyGeometry();
    void applyColors();

    QPointer<QWidget> m_widget;
    QPointer<Window> m_window;
    QString m_tag;
    bool m_enabled = true;
    bool m_visible = true;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_tabOrder = -1;
    qint32 m_backColor = -1; // -1: the desktop's
    qint32 m_textColor = -1;
};

} // namespace rt
