#include "platform/host/controls/hosticons.h"

#include "platform/host/controls/hostpictures.h"

#include <QColor>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace host {

namespace {

// A rounded square in a colour taken from the name, with the name's first
// letter: the same name always draws the same picture.
QIcon drawnIcon(const QString &baseName)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromHsv(int(qHash(baseName) % 360), 160, 190);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, baseName.left(1).toUpper());
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon systemIcon(const QString &systemPath)
{
    const QString path = systemPath.trimmed();
    if (path.isEmpty())
        return {};
    const QString file = programFile(path, QStringLiteral("pic\\ico\\"));
    if (!file.isEmpty())
        return QIcon(file);
    static QHash<QString, QIcon> drawn;
    const QString base = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName();
    auto it = drawn.find(base);
    if (it == drawn.end())
        it = drawn.insert(base, drawnIcon(base));
    return *it;
}

} // namespace host
