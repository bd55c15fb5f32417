#pragma once

#include <QImage>

namespace rt {

// A picture of the application's own windows, as they lie on the screen. Never
// the whole desktop: other programs' windows and the background stay out.
class ScreenCapture
{
public:
    virtual ~ScreenCapture() = default;
    // Null image when the application shows no window.
    virtual QImage captureApplication() = 0;
};

class WidgetScreenCapture final : public ScreenCapture
{
public:
    QImage captureApplication() override;
};

} // namespace rt
