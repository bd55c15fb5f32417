#pragma once

namespace rt {

// Window units: the 4GL runtime's resolution-independent measure. At 96 dpi one
// horizontal unit is 7/32 of a pixel and one vertical unit 1/4 of a pixel.
struct Units
{
    double dpiX = 96.0;
    double dpiY = 96.0;

    int xToPixels(int units) const;
    int yToPixels(int units) const;
    int pixelsToX(int pixels) const;
    int pixelsToY(int pixels) const;

    // The logical dpi of the primary screen; 96 without a GUI application.
    static Units forScreen();
};

} // namespace rt
