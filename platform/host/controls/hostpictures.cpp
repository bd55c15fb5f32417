/*
 * Resolves picture names against the program folder and paints a picture for certain names that
 * have no usable file. programFile checks that the file exists, while systemPictureFile only
 * builds a path. systemPicture and setSystemPicture both try the file first and drawnPicture
 * second; one returns a pixmap, the other fills a control. The folder comes from gnv_app at each
 * call and is not stored here.
 */
#include "platform/host/controls/hostpictures.h"

#include "platform/datawindow/view/picturefile.h"
#include "platform/host/controls/u_qbv_p.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace host {

namespace {

// Width and height of the drawn pictures in pixels. The drawings are not scaled, and several
// contain fixed coordinates and font sizes, so changing this number alone would distort them.
constexpr int kSize = 48;

// The data windows read their pictures from the program folder too; the
// lookup reads gnv_app as each picture is drawn, so it may be installed
// before the program folder is known.
[[maybe_unused]] const bool pictureLookupInstalled = (dw::setPictureLookup(&systemPictureFile), true);

QString existingFile(const QString &systemPath)
{
    return programFile(systemPath, QStringLiteral("pic\\bmp\\"));
}

void drawSign(QPainter &painter, const QColor &colour, const QString &mark)
{
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(130), 2));
    // The inset of 3 leaves room for the pen: the outline, 2 wide, runs from 2 to 46 within the 48
    // pixels.
    painter.drawEllipse(QRectF(3, 3, kSize - 6, kSize - 6));
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, mark);
}

void drawWarning(QPainter &painter)
{
    QPainterPath triangle;
    triangle.moveTo(kSize / 2.0, 4);
    triangle.lineTo(kSize - 3, kSize - 5);
    triangle.lineTo(3, kSize - 5);
    triangle.closeSubpath();
    painter.setBrush(QColor(250, 200, 40));
    painter.setPen(QPen(QColor(160, 110, 0), 2));
    painter.drawPath(triangle);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text box starts 8 lower, which moves its centre from 24 to 28, towards the wide part of
    // the triangle.
    painter.drawText(QRect(0, 8, kSize, kSize - 8), Qt::AlignCenter, QStringLiteral("!"));
}

void drawDatabase(QPainter &painter)
{
    painter.setBrush(QColor(90, 140, 200));
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    const QRectF body(8, 10, kSize - 16, kSize - 18);
    painter.drawRect(body);
    painter.drawEllipse(QRectF(8, kSize - 14, kSize - 16, 8));
    painter.setBrush(QColor(150, 190, 235));
    // Drawn last: the ellipse spans 6 to 14 and covers the body's top edge at 10, which makes it
    // look like a lid.
    painter.drawEllipse(QRectF(8, 6, kSize - 16, 8));
}

void drawReport(QPainter &painter)
{
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawRect(QRectF(10, 4, kSize - 20, kSize - 8));
    painter.setPen(QPen(QColor(60, 110, 190), 2));
    // Gives four lines, at 14, 21, 28 and 35; the next, 42, is past the limit of 40.
    for (int y = 14; y < kSize - 8; y += 7)
        painter.drawLine(16, y, kSize - 16, y);
}

using Drawing = std::function<void(QPainter &)>;

// Each name the system's windows give a picture of their own.
const QHash<QString, Drawing> &drawings()
{
    // Keys must be lower case, because drawnPicture lowers the name before looking it up:
    // "ERROR.BMP" finds "error".
    static const QHash<QString, Drawing> table{
        {QStringLiteral("error"), [](QPainter &p) { drawSign(p, QColor(200, 40, 40), QStringLiteral("×")); }},
        {QStringLiteral("hello"), [](QPainter &p) { drawSign(p, QColor(40, 110, 200), QStringLiteral("i")); }},
        {QStringLiteral("howto"), [](QPainter &p) { drawSign(p, QColor(40, 140, 90), QStringLiteral("?")); }},
        {QStringLiteral("excl"), drawWarning},
        {QStringLiteral("msdt20"), drawDatabase},
        {QStringLiteral("msdt21"), drawReport},
        {QStringLiteral("msdt22"), [](QPainter &p) { drawSign(p, QColor(200, 40, 40), QStringLiteral("!")); }},
    };
    return table;
}

QPixmap drawnPicture(const QString &baseName)
{
    const auto it = drawings().constFind(baseName.toLower());
    if (it == drawings().constEnd())
        return {};
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined, so it is cleared first; whatever the drawing leaves
    // untouched stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    (*it)(painter);
    painter.end();
    return pixmap;
}

QString baseNameOf(const QString &systemPath)
{
    // "pic\bmp\error.bmp" gives "error". The separators are turned first because "\" is an
    // ordinary character to QFileInfo outside Windows, and baseName stops at the first dot.
    return QFileInfo(QString(systemPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName();
}

} // namespace

QString programFile(const QString &systemPath, const QString &bareNameFolder)
{
    const QString direct = gnv_app.of_getpath(systemPath);
    // isFile turns down a directory of that name, which a plain test for existence would accept.
    if (QFileInfo(direct).isFile())
        return direct;
    // Only a name without any separator gets the second try: "ok.ico" with "pic\ico\" becomes
    // "pic\ico\ok.ico". The two are simply joined, so the folder must end in a separator.
    if (!systemPath.contains(QLatin1Char('\\')) && !systemPath.contains(QLatin1Char('/'))) {
        const QString inFolder = gnv_app.of_getpath(bareNameFolder + systemPath);
        if (QFileInfo(inFolder).isFile())
            return inFolder;
    }
    return {};
}

QString systemPictureFile(const QString &name)
{
    const QString path = rt::nativePath(name);
    // An empty name returns here, so it stays "no picture" and is not resolved against the program
    // folder.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return gnv_app.of_getpath(name);
}

QPixmap systemPicture(const QString &systemPath)
{
    const QString path = systemPath.trimmed();
    if (path.isEmpty())
        return {};
    const QString file = existingFile(path);
    QPixmap pixmap;
    // A file that exists but cannot be decoded falls through to the drawn picture as well.
    if (!file.isEmpty() && pixmap.load(file))
        return pixmap;
    return drawnPicture(baseNameOf(path));
}

int setSystemPicture(u_qbv_p &picture, const QString &systemPath)
{
    const QString file = existingFile(systemPath.trimmed());
    if (!file.isEmpty() && picture.setPictureName(file) == 1)
        return 1;
    // The control gets the name even though no file was loaded. This comes before setPixmap, so
    // the drawn picture is the last thing the label receives; on a result of -1 the name has still
    // been passed on.
    picture.setPictureName(systemPath);
    const QPixmap drawn = drawnPicture(baseNameOf(systemPath.trimmed()));
    // The cast gives null when the control has no widget or one that is not a QLabel, and the
    // drawing then cannot be shown.
    auto *label = qobject_cast<QLabel *>(picture.widget());
    if (drawn.isNull() || !label)
        return -1;
    label->setPixmap(drawn);
    return 1;
}

} // namespace host
