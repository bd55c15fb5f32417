#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace rt::testing {

// Presses Alt and the key where the focus is, through the desktop's shortcut
// handling, as a user presses the access key of a button ("确定(&L)"), and
// lets the button's animated click run to its end.
inline void pressAccessKey(QWidget *window, Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key, Qt::AltModifier);
    // A button's access key presses it for a moment before it clicks.
    QTest::qWait(150);
}

} // namespace rt::testing
