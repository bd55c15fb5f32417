#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace rt {
class Window;
}

namespace app {

// Saves a PNG of every window as it is shown (frame, sheets, dialogs, message
// boxes) into a folder, numbered in the order they appeared and named after
// the window class: 001-w_main.png, 002-w_jzyjbrdjcx.png … The picture is
// taken once the window has run its posted open work, so it shows what the
// user first sees.
class ScreenshotRecorder : public QObject
{
    Q_OBJECT
public:
    // False, with the reason, when the folder cannot be made.
    bool start(const QString &folder, QString &message);
    int saved() const { return m_count; }
    QStringList failures() const { return m_failures; }

    // The runtime window a shown widget stands for (its own widget or the
    // sheet frame around it), or null.
    static rt::Window *windowOf(const QWidget *widget);
    // Saves the widget's picture; false when the file cannot be written.
    static bool savePicture(QWidget &widget, const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void capture(QWidget *widget);
    QString nameOf(const QWidget &widget) const;

    QString m_folder;
    int m_count = 0;
    QStringList m_failures;
};

} // namespace app
