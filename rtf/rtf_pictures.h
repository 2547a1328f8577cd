#pragma once
// Pictures embedded in RTF come from files of any origin. What one may cost is bounded before
// it is decoded: its header is checked, its pixel count and memory are limited, and the size it
// is shown at is kept within a page, so a crafted picture of a few bytes cannot freeze the
// editor. A picture that cannot be shown keeps its bytes and shows a placeholder.
#include "rtf/rtf_model.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace tess::rtf {

// The largest picture decoded: pixels per side and memory for its decoded form.
inline constexpr int kMaxPictureSide = 10000;
inline constexpr int kPictureAllocationLimitMb = 128;

// The largest size a picture is shown at, in points: an A4 page less its margins.
inline constexpr double kMaxShownWidthPt = 481.9;   // 17 cm
inline constexpr double kMaxShownHeightPt = 728.5;  // 25.7 cm

// The pixel size a PNG or JPEG header gives, without decoding the picture. Invalid when the
// bytes do not hold a well-formed header (for PNG: when a chunk claims more bytes than there
// are).
QSize encodedPictureSize(QByteArrayView data, QByteArrayView format);

// The picture decoded once, within the limits above; a null image when it cannot be or may not
// be decoded.
QImage decodePicture(const Picture& picture);

// What stands in for a picture that cannot be shown: a framed grey box.
QImage picturePlaceholder();

// The size kept within the page, in the same proportions; sizes that are not positive and
// finite become `fallback`.
QSizeF boundedShownSize(QSizeF points, QSizeF fallback = QSizeF(72, 72));

}  // namespace tess::rtf
