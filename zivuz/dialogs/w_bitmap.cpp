#include "zivuz/dialogs/w_bitmap.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/color.h"
#include "platform/runtime/gditable.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_bitmap> registered(QStringLiteral("w_bitmap"));

} // namespace

w_bitmap::w_bitmap()
    : rt::Window(rt::WindowType::Popup)
{
    declareClass(QStringLiteral("w_bitmap"));
    move(10002, 10000);
    resize(169, 144);
    setEnabled(false);
    createControls();
    event(QStringLiteral("of_loadbitmap"), &w_bitmap::of_loadbitmap);
}

void w_bitmap::createControls()
{
    host::place(plb_buttonbmp, QStringLiteral("plb_buttonbmp"), 37, 20, 73, 64);
    plb_buttonbmp.setTabOrder(10);
    plb_buttonbmp.setEnabled(false);
    plb_buttonbmp.setSorted(false);
    plb_buttonbmp.setFont(QStringLiteral("Arial"), 8, 400);
    plb_buttonbmp.setTextColor(rt::color::WindowText);
    plb_buttonbmp.setBackColor(rt::color::ButtonFace);
    plb_buttonbmp.setPictureMaskColor(rt::color::rgb(192, 192, 192));
    plb_buttonbmp.addItem(QStringLiteral("Bmp"), 1);
    addControl(plb_buttonbmp);
}

quint32 w_bitmap::of_loadbitmap(const QString &as_picturename)
{
    rt::GdiTable &gdi = rt::gdiTable();
    plb_buttonbmp.deletePicture(1);
    plb_buttonbmp.addPicture(host::systemPictureFile(as_picturename));

    QWidget *ll_hwnd = plb_buttonbmp.widget();
    const int li_width = plb_buttonbmp.pictureWidth();
    const int li_height = plb_buttonbmp.pictureHeight();
    const rt::GdiTable::Handle ll_hdc = gdi.getDC(ll_hwnd);
    const rt::GdiTable::Handle ll_rs = gdi.createCompatibleBitmap(ll_hdc, li_width, li_height);
    const rt::GdiTable::Handle ll_memhdc = gdi.createCompatibleDC(ll_hdc);
    gdi.releaseDC(ll_hwnd, ll_hdc);
    // Whichever of the two was made goes again when the other was not, or
    // the caller would be left a 0 and the table a handle nobody frees.
    if (ll_rs == 0 || ll_memhdc == 0) {
        if (ll_rs != 0)
            gdi.deleteObject(ll_rs);
        if (ll_memhdc != 0)
            gdi.deleteDC(ll_memhdc);
        return 0;
    }

    const rt::GdiTable::Handle ll_old = gdi.selectObject(ll_memhdc, ll_rs);
    plb_buttonbmp.paintInto(ll_memhdc);
    const rt::GdiTable::Handle ll_bmp = gdi.selectObject(ll_memhdc, ll_old);
    gdi.deleteDC(ll_memhdc);
    return ll_bmp;
}

} // namespace zivuz
