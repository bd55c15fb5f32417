/*
 * Builds the labels and edit masks of a user object and hands them to its parent window once that
 * window is known. The add functions set up a part and queue its pointer; date and time fields are
 * also listed with their names for of_checkfields, which stops at the first one it refuses. The
 * queue is emptied onto the window in a single pass, so a subclass has to add its parts before the
 * object joins a window.
 */
#include "platform/host/controls/daterangeobject.h"

#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/statictext.h"
#include "platform/runtime/services/clock.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/value.h"

#include <QEvent>
#include <QRegularExpression>

namespace host {

DateRangeObject::DateRangeObject()
{
    declareClass(QStringLiteral("daterangeobject"));
}

DateRangeObject::~DateRangeObject() = default;

void DateRangeObject::addPart(rt::Control &part)
{
    // Only the pointer is kept, so the part has to stay alive until it is placed.
    m_parts.append(&part);
}

void DateRangeObject::addLabel(rt::StaticText &label, const QString &text, int x, int y, int width)
{
    label.setText(text);
    label.setAlignment(rt::Alignment::Right);
    // The label starts 12 units lower and is 12 shorter: 72 high, ending at y + 84 like a field in
    // the same row.
    label.setGeometry(x, y + 12, width, kRowHeight - 12);
    addPart(label);
}

void DateRangeObject::addDateField(rt::EditMask &field, const QString &name, int x, int y)
{
    m_checked.append({&field, name, true});
    field.setMask(rt::MaskDataType::Date, QStringLiteral("yyyy-mm-dd"));
    field.setSpin(true);
    // Qt's format wants MM for the month, as mm would give minutes; the mask above uses lower
    // case.
    field.setText(rt::today().toString(QStringLiteral("yyyy-MM-dd")));
    field.setGeometry(x, y, kDateWidth, kRowHeight);
    addPart(field);
}

void DateRangeObject::addTimeField(rt::EditMask &field, const QString &name, const QString &mask,
                                   const QString &text, int x, int y)
{
    m_checked.append({&field, name, false});
    field.setMask(rt::MaskDataType::Time, mask);
    field.setText(text);
    field.setGeometry(x, y, kTimeWidth, kRowHeight);
    addPart(field);
}

QString DateRangeObject::of_checkfields() const
{
    for (const CheckedField &c : m_checked) {
        const QString text = c.field->text().trimmed();
        // A mask shows its separators in a field the user cleared.
        const bool blank = !text.contains(QRegularExpression(QStringLiteral("[0-9]")));
        if (blank)
            return QStringLiteral("请输入") + c.name + QStringLiteral("！");
        // A space left after trimming, as in "2026-02-01 10:00", refuses a date before parseDate
        // is asked.
        const bool holds = c.date ? !text.contains(u' ') && rt::Value::parseDate(text).has_value()
                                  : rt::Value::parseTime(text).has_value();
        if (!holds)
            return c.name + QStringLiteral("“") + text + QStringLiteral("”不是有效的")
                   + (c.date ? QStringLiteral("日期！") : QStringLiteral("时间！"));
    }
    return QString();
}

// The runtime gives a control its window as it sets the control's widget into
// the window; the object's parts can only join that window then.
bool DateRangeObject::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::ParentChange && !m_placed && parentWindow())
        placeParts();
    return rt::TabPage::eventFilter(watched, event);
}

void DateRangeObject::placeParts()
{
    // Set before the loop, so a further parent change during it cannot add the parts twice.
    m_placed = true;
    for (rt::Control *part : std::as_const(m_parts))
        addControl(*part);
}

} // namespace host
