#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace rt {

// The faces the system names, as the faces installed here: "宋体" and "新宋体"
// (and the other Song faces) the Song face, "黑体" the Sans face, "楷体" and
// "楷体_GB2312" the Kai face; any other name (Arial, MS Sans Serif …) stays
// itself. Each list ends with the Sans face, which draws the Chinese text a
// Latin face has no glyphs for. An empty name is the Song face, the system's
// own default. Window controls and data windows take their faces from here.
QStringList fontFamilies(const QString &systemFace);

// A font of the system: its face, points and weight (100 … 900).
QFont systemFont(const QString &systemFace, double points, int weight = 400);

// The distance between the lines of a text in the font, in pixels, as the
// system sets its texts: the Chinese faces it was made for fill their em box,
// so their lines lie one em apart. The faces here add room above and below
// for other scripts (their lines lie 1.44 em apart), and a text box sized
// for the system's lines would lose its last line. Any other face keeps its
// own line spacing.
qreal lineSpacing(const QFont &font);
// How far below the top of such a line its baseline lies, in pixels.
qreal baselineOffset(const QFont &font);

} // namespace rt
