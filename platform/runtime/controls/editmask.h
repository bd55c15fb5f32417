#pragma once

#include "platform/runtime/controls/control.h"
#include "platform/runtime/controls/editmodified.h"

#include <QDate>

class QLineEdit;

namespace rt {

enum class MaskDataType { String, Numeric, Date, DateTime, Time };

// A text field that takes input through a mask: "###0" for whole numbers,
// "#,##0.00" for decimals, "yyyy-mm-dd" (and hh:mm:ss parts) for dates and
// times, "#" and "a" places for masked texts. With spin on, the up and down
// keys step a number by the increment (a date by days) within the range.
// editchanged follows every change the user makes, typed or spun.
class EditMask : public Control
{
    Q_OBJECT
public:
    EditMask();

    void setMask(MaskDataType type, const QString &mask);
    MaskDataType maskDataType() const { return m_type; }
    QString mask() const { return m_mask; }

    QString text() const;
    void setText(const QString &text);
    // The text as a number (numeric masks) or a date (date masks).
    double number() const;
    QDate date() const;

    bool spin() const { return m_spin; }
    void setSpin(bool on) { m_spin = on; }
    double increment() const { return m_increment; }
    void setIncrement(double step) { m_increment = step; }
    // The spin range; min equal to max means no range.
    void setMinMax(double min, double max);
    bool displayOnly() const;
    void setDisplayOnly(bool on);

    void commitEdit() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressed(QKeyEvent &event) override;

private:
    QLineEdit *edit() const;
    void step(int direction);
    void userEdited();

    MaskDataType m_type = MaskDataType::String;
    QString m_mask;
    bool m_spin = false;
    double m_increment = 1;
    double m_min = 0;
    double m_max = 0;
    EditModified m_modified;
};

} // namespace rt
