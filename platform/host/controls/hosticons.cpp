/*
 * Finds or paints icons for file names and for the application itself. programIcon prefers a file,
 * which programFile looks up, and otherwise keeps what the caller's drawing function returns in a
 * hash that lasts as long as the process. paintedIcon runs one drawing at several sizes, and
 * applicationIcon uses it once.
 */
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
    // The remainder is taken before the cast to int, so the hue is 0 to 359 and never negative.
    const QColor colour = QColor::fromHsv(int(qHash(baseName) % 360), 160, 190);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    // The half-pixel inset lets the one-pixel outline fill whole pixels, from 0 to 16 across.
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

// A blue square with a white cross and the line of a heartbeat under it, on a
// grid of 32 by 32.
void drawApplication(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 100, 170));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(13, 5, 6, 16));
    painter.drawRect(QRectF(8, 10, 16, 6));
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF pulse[] = {{4, 25}, {11, 25}, {13, 22}, {15, 28}, {17, 24}, {28, 24}};
    painter.drawPolyline(pulse, 6);
}

} // namespace

QIcon paintedIcon(const std::function<void(QPainter &)> &drawing)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The division must be in floating point: 48 gives 1.5 and 16 gives 0.5, where whole
        // numbers would give 1 and 0.
        painter.scale(size / 32.0, size / 32.0);
        drawing(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon applicationIcon()
{
    // Built on the first call, not at program start, because a QPixmap needs the GUI application
    // to exist.
    static const QIcon icon = paintedIcon(drawApplication);
    return icon;
}

QIcon programIcon(const QString &systemPath, const QString &bareNameFolder,
                  const std::function<QIcon(const QString &baseName)> &draw)
{
    const QString path = systemPath.trimmed();
    if (path.isEmpty())
        return {};
    // The file is looked for before the hash at every call, so a file added later replaces the
    // drawn icon.
    const QString file = programFile(path, bareNameFolder);
    if (!file.isEmpty())
        return QIcon(file);
    static QHash<QString, QIcon> drawn;
    const QString base = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName();
    // The drawing function is not part of the key: two callers with the same folder and base name
    // share whichever icon was drawn first.
    const QString key = bareNameFolder + base;
    auto it = drawn.find(key);
    // The drawing may call programIcon again and add to this hash, so the iterator is taken afresh
    // from insert, after draw has returned.
    if (it == drawn.end())
        it = drawn.insert(key, draw(base));
    return *it;
}

QIcon systemIcon(const QString &systemPath)
{
    return programIcon(systemPath, QStringLiteral("pic\\ico\\"), drawnIcon);
}

} // namespace host
