/*
 * Turns platform bitmaps into Qt pixmaps, optionally with a mask so the window behind shows
 * through pixels of a key colour. Named resource pictures are loaded into a bitmap first, then
 * converted the same way.
 */
#include "solitaire/app/widgets.h"

#include "solitaire/app/card_pictures.h"

#include "platform/gdi/qimage.h"

#include <QBitmap>

namespace solitaire {

QPixmap toPixmap(const platform::gdi::Bitmap& bitmap) {
    return QPixmap::fromImage(platform::gdi::qImage(bitmap));
}

QPixmap toMaskedPixmap(const platform::gdi::Bitmap& bitmap, platform::gdi::Color key) {
    QPixmap pixmap = toPixmap(bitmap);
    // A null pixmap is returned as it is, without a mask.
    if (!pixmap.isNull())
        pixmap.setMask(QBitmap::fromImage(platform::gdi::qImage(bitmap).createMaskFromColor(
            platform::gdi::toQRgb(key), Qt::MaskInColor)));
    return pixmap;
}

QPixmap toGlyphPixmap(const platform::gdi::Bitmap& glyph) {
    // An empty glyph has no lower left pixel to take the key colour from, so it gets a null
    // pixmap.
    if (glyph.width() <= 0 || glyph.height() <= 0)
        return {};
    return toMaskedPixmap(glyph, glyph.pixel(0, glyph.height() - 1));
}

QPixmap resourcePixmap(const std::string& name) {
    platform::gdi::Bitmap bitmap;
    fnLoadResourceBitmap(bitmap, name);
    return toPixmap(bitmap);
}

QPixmap maskedResourcePixmap(const std::string& name) {
    platform::gdi::Bitmap bitmap;
    fnLoadResourceBitmap(bitmap, name);
    return toMaskedPixmap(bitmap);
}

} // namespace solitaire
