#include "platform/runtime/controls/statictext.h"

#include "platform/runtime/controls/clickevents.h"
#include "platform/runtime/fontfaces.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>

namespace rt {

namespace {

// A label that sets its lines as the system does (see lineSpacing()): in a
// box sized for the system's texts, every line shows whole.
class SystemLabel final : public QLabel
{
public:
    SystemLabel() = default;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // The text as shown: "&" marks the access key, which is underlined, and
    // "&&" is one "&", as the system's labels always show them; a caption like
    // "查找位置(&E)：" otherwise comes out wider than the box it was sized for.
    QString shownText(int &accessKey) const;
};

QString SystemLabel::shownText(int &accessKey) const
{
    accessKey = -1;
    QString shown;
    const QString source = text();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == QLatin1Char('&') && i + 1 < source.size()) {
            ++i;
            if (source[i] != QLatin1Char('&') && accessKey < 0)
                accessKey = int(shown.size());
        }
        shown += source[i];
    }
    return shown;
}

void SystemLabel::paintEvent(QPaintEvent *)
{
    int accessKey = -1;
    QTextLayout layout(shownText(accessKey), font(), this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (accessKey >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        layout.setFormats({QTextLayout::FormatRange{accessKey, 1, underline}});
    }
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const qreal pitch = lineSpacing(font());
    const qreal baseline = baselineOffset(font());
    layout.beginLayout();
    for (qreal top = 0;; top += pitch) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, top + baseline - line.ascent()));
    }
    layout.endLayout();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, area.topLeft());
}

} // namespace

StaticText::StaticText()
    : Control(std::make_unique<SystemLabel>())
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
