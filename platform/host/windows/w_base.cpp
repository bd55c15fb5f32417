#include "platform/host/windows/w_base.h"

#include "platform/host/globals.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/multilineedit.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/tab.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>

namespace host {

namespace {

// The frame the system's windows open in (w_main): the open window with a
// sheet area.
rt::Window *openFrame()
{
    for (rt::Window *window : rt::openWindows()) {
        if (window->mdiArea())
            return window;
    }
    return nullptr;
}

// The control among these, or on their tabs' pages, that owns the widget.
rt::Control *controlOwning(const QList<rt::Control *> &controls, const QWidget *widget)
{
    for (rt::Control *control : controls) {
        if (control->widget() == widget)
            return control;
        if (auto *tab = qobject_cast<rt::Tab *>(control)) {
            for (rt::TabPage *page : tab->pages()) {
                if (rt::Control *found = controlOwning(page->controls(), widget))
                    return found;
            }
        }
    }
    return nullptr;
}

// The selection of the Qt widget behind an edit field: a line edit for the
// single-line edits and edit masks, a plain text edit for the multi-line ones.
// Changes go through the widget's own editing, so the field sees them as the
// user's typing (editchanged, then modified when the user moves on), and a
// mask, limit or validator of the field still applies.
class EditSelection
{
public:
    explicit EditSelection(QWidget *widget)
        : m_line(qobject_cast<QLineEdit *>(widget))
        , m_plain(qobject_cast<QPlainTextEdit *>(widget))
    {
    }

    bool valid() const { return m_line || m_plain; }
    bool readOnly() const { return m_line ? m_line->isReadOnly() : m_plain->isReadOnly(); }
    // A password field never hands its text to the clipboard.
    bool hidesText() const { return m_line && m_line->echoMode() != QLineEdit::Normal; }

    QString text() const
    {
        if (m_line)
            return m_line->selectedText();
        // Qt marks line breaks of a selection with the paragraph separator.
        return m_plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }

    void replace(const QString &text)
    {
        if (m_line) {
            m_line->insert(text);
            return;
        }
        QTextCursor cursor = m_plain->textCursor();
        cursor.insertText(text);
        m_plain->setTextCursor(cursor);
    }

    void selectAll()
    {
        if (m_line)
            m_line->selectAll();
        else
            m_plain->selectAll();
    }

private:
    QLineEdit *m_line;
    QPlainTextEdit *m_plain;
};

qint32 copySelection(const EditSelection &field)
{
    if (!field.valid() || field.hidesText())
        return -1;
    const QString text = field.text();
    if (!text.isEmpty())
        rt::services().clipboard().setText(text);
    return qint32(text.size());
}

} // namespace

w_base::w_base(rt::WindowType type)
    : rt::Window(type)
{
    declareClass(QStringLiteral("w_base"));
    setBackColor(gl_wincolor);
    event(QStringLiteral("kfx_preopen"), &w_base::kfx_preopen);
    event(QStringLiteral("kfx_postopen"), &w_base::kfx_postopen);
    event(QStringLiteral("kfx_find"), &w_base::kfx_find);
    event(QStringLiteral("kfx_cut"), &w_base::kfx_cut);
    event(QStringLiteral("kfx_copy"), &w_base::kfx_copy);
    event(QStringLiteral("kfx_paste"), &w_base::kfx_paste);
    event(QStringLiteral("kfx_selectall"), &w_base::kfx_selectall);
}

w_base::~w_base() = default;

void w_base::beforeOpen()
{
    triggerEvent(QStringLiteral("kfx_preopen"));
}

void w_base::afterOpen()
{
    triggerEvent(QStringLiteral("kfx_postopen"));
}

void w_base::setActiveGrid(u_qbv_dw *grid)
{
    m_active = grid;
}

QWidget *w_base::focusedEdit() const
{
    QWidget *focus = widget() ? widget()->focusWidget() : nullptr;
    const rt::Control *control = focus ? controlOwning(controls(), focus) : nullptr;
    const bool edit = qobject_cast<const rt::SingleLineEdit *>(control) || qobject_cast<const rt::EditMask *>(control)
                      || qobject_cast<const rt::MultiLineEdit *>(control);
    return edit ? focus : nullptr;
}

qint32 w_base::kfx_copy()
{
    return copySelection(EditSelection(focusedEdit()));
}

qint32 w_base::kfx_cut()
{
    EditSelection field(focusedEdit());
    if (!field.valid() || field.readOnly())
        return -1;
    const qint32 copied = copySelection(field);
    if (copied > 0)
        field.replace(QString());
    return copied;
}

qint32 w_base::kfx_paste()
{
    EditSelection field(focusedEdit());
    if (!field.valid() || field.readOnly())
        return -1;
    // An empty clipboard leaves the selection as it is.
    const QString text = rt::services().clipboard().text();
    if (!text.isEmpty())
        field.replace(text);
    return qint32(text.size());
}

qint32 w_base::kfx_selectall()
{
    EditSelection field(focusedEdit());
    if (!field.valid())
        return -1;
    field.selectAll();
    return 1;
}

void w_base::centreIn(int left, int top, int width, int height)
{
    move(left + (width - this->width()) / 2, top + (height - this->height()) / 2);
}

void w_base::wf_setcenter()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const rt::Units units = rt::Units::forScreen();
    centreIn(0, 0, units.pixelsToX(area.width()), units.pixelsToY(area.height()));
}

void w_base::wf_setlefttop()
{
    move(0, 0);
}

void w_base::wf_setcenter2()
{
    rt::Window *frame = openFrame();
    if (!frame || frame == this || !frame->mdiArea()) {
        wf_setcenter();
        return;
    }
    // A sheet is placed within the sheet area; any other window over the frame.
    const QWidget *area = frame->mdiArea();
    const rt::Units units = rt::Units::forScreen();
    const int width = units.pixelsToX(area->width());
    const int height = units.pixelsToY(area->height());
    if (parentWindow() == frame) {
        centreIn(0, 0, width, height);
        return;
    }
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    centreIn(units.pixelsToX(origin.x()), units.pixelsToY(origin.y()), width, height);
}

void w_base::wf_setlefttop(int x, int y)
{
    const rt::Units units = rt::Units::forScreen();
    QPoint origin;
    if (const rt::Window *opener = parentWindow(); opener && opener->clientArea())
        origin = opener->clientArea()->mapToGlobal(QPoint(0, 0));
    move(units.pixelsToX(origin.x()) + x, units.pixelsToY(origin.y()) + y);
}

void w_base::wf_setpreference(bool on)
{
    m_preference = on;
}

int w_base::wf_setmicrohelp(const QString &text, int)
{
    rt::Window *frame = openFrame();
    if (!frame)
        return -1;
    frame->setMicroHelp(text);
    return 1;
}

} // namespace host
