#pragma once

#include "platform/runtime/controls/control.h"

class QLabel;

namespace rt {

enum class Pointer;

// A picture from a file, scaled to the control; raises clicked and
// doubleclicked. A missing file shows nothing.
class Picture : public Control
{
    Q_OBJECT
public:
    Picture();

    QString pictureName() const { return m_pictureName; }
    // Answers 1, or -1 when the file cannot be read as a picture.
    int setPictureName(const QString &file);
    void setPointer(Pointer pointer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label() const;

    QString m_pictureName;
};

} // namespace rt
