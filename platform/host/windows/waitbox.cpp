#include "platform/host/windows/waitbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace host::waitbox {

namespace {

QPointer<QWidget> &box()
{
    static QPointer<QWidget> instance;
    return instance;
}

QWidget *make()
{
    auto *widget = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    widget->setObjectName(QStringLiteral("waitbox"));
    auto *layout = new QVBoxLayout(widget);
    auto *label = new QLabel(widget);
    label->setObjectName(QStringLiteral("text"));
    auto *busy = new QProgressBar(widget);
    busy->setRange(0, 0);   // no end known: the bar only shows that work goes on
    busy->setTextVisible(false);
    layout->addWidget(label);
    layout->addWidget(busy);
    widget->setMinimumWidth(320);
    return widget;
}

void centre(QWidget *widget)
{
    const QWidget *active = QApplication::activeWindow();
    const QRect area = active ? active->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect();
    widget->adjustSize();
    if (area.isValid())
        widget->move(area.center() - widget->rect().center());
}

} // namespace

void open(const QString &text)
{
    if (!box())
        box() = make();
    box()->findChild<QLabel *>(QStringLiteral("text"))->setText(text);
    centre(box());
    box()->show();
    box()->raise();
    box()->repaint();
}

void close()
{
    // Gone at once, so that an open right after it makes a fresh box.
    delete box().data();
}

QWidget *shown()
{
    return box() && box()->isVisible() ? box().data() : nullptr;
}

} // namespace host::waitbox
