#include "platform/runtime/controls/statictext.h"

#include "platform/runtime/controls/clickevents.h"

#include <QLabel>

namespace rt {

StaticText::StaticText()
    : Control(std::make_unique<QLabel>())
{
    declareClass(QStringLiteral("statictext"));
    label()->setWordWrap(true);
    // Texts start at the top left as the runtime's do; centred vertically, a
    // text longer than its box would lose its first line.
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString StaticText::text() const
{
    return label()->text();
}

void StaticText::setText(const QString &text)
{
    label()->setText(text);
}

void StaticText::setAlignment(Alignment alignment)
{
    const Qt::Alignment horizontal = alignment == Alignment::Left     ? Qt::AlignLeft
                                     : alignment == Alignment::Center ? Qt::AlignHCenter
                                                                      : Qt::AlignRight;
    label()->setAlignment(horizontal | Qt::AlignTop);
}

bool StaticText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget())
        raiseClickEvents(*this, *event);
    return Control::eventFilter(watched, event);
}

QLabel *StaticText::label() const
{
    return widgetAs<QLabel>();
}

} // namespace rt
