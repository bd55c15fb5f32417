#pragma once

#include "platform/runtime/controls/control.h"

class QLabel;

namespace rt {

enum class Alignment { Left, Center, Right };

// A text label; raises clicked and doubleclicked.
class StaticText : public Control
{
    Q_OBJECT
public:
    StaticText();

    QString text() const;
    void setText(const QString &text);
    void setAlignment(Alignment alignment);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label() const;
};

} // namespace rt
