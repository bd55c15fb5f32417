#include "platform/runtime/fontfaces.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

namespace rt {

namespace {

const QString kSong = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kKai = QStringLiteral("AR PL UKai CN");

// The part of the em above the baseline in the system's Chinese faces.
constexpr qreal kAscentOfEm = 0.86;

bool isChineseFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    return family == kSong || family == kSans || family == kKai;
}

} // namespace

QStringList fontFamilies(const QString &systemFace)
{
    const QString face = systemFace.trimmed();
    const auto is = [&face](const char *name) { return face.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // The Fangsong faces have no face of their own here; the Song face is the
    // nearest.
    if (face.isEmpty() || face.contains(QStringLiteral("宋")) || is("SimSun") || is("NSimSun"))
        return {kSong, kSans};
    if (face.contains(QStringLiteral("楷")) || face.startsWith(QLatin1String("KaiTi"), Qt::CaseInsensitive))
        return {kKai, kSans};
    if (face.contains(QStringLiteral("黑")) || is("SimHei"))
        return {kSans};
    return {face, kSans};
}

QFont systemFont(const QString &systemFace, double points, int weight)
{
    QFont font;
    font.setFamilies(fontFamilies(systemFace));
    font.setPointSizeF(points > 0 ? points : 9);
    // The runtime's weights run 100 … 900, as Qt's do.
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return font;
}

qreal lineSpacing(const QFont &font)
{
    return isChineseFace(font) ? QFontInfo(font).pixelSize() : QFontMetricsF(font).lineSpacing();
}

qreal baselineOffset(const QFont &font)
{
    return isChineseFace(font) ? QFontInfo(font).pixelSize() * kAscentOfEm : QFontMetricsF(font).ascent();
}

} // namespace rt
