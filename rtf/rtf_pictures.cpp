/*
 * Finds a picture's pixel size from its PNG chunks or JPEG header, so decodePicture can refuse
 * anything over kMaxPictureSide per side before decoding, then decode under a memory limit. A null
 * result is shown with picturePlaceholder. boundedShownSize separately scales the point size a
 * picture is shown at to fit the page.
 */
#include "rtf/rtf_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tess::rtf {
namespace {

// The caller must make sure four bytes are there from `at`.
quint32 bigEndian32(QByteArrayView d, qsizetype at) {
  return quint32(quint8(d[at])) << 24 | quint32(quint8(d[at + 1])) << 16 |
         quint32(quint8(d[at + 2])) << 8 | quint32(quint8(d[at + 3]));
}

// Walks the chunks: each must fit in the data. The image header comes first and the walk ends
// at the image end or at the end of the data.
QSize pngSize(QByteArrayView d) {
  if (!d.startsWith("\x89PNG\r\n\x1a\n")) return {};
  QSize size;
  qsizetype at = 8;
  while (at + 12 <= d.size()) {
    const quint32 length = bigEndian32(d, at);
    const QByteArrayView type = d.sliced(at + 4, 4);
    // The loop condition makes the right side non-negative; the check keeps every later read
    // inside the data.
    if (length > quint32(d.size() - at - 12)) return {};
    if (at == 8) {
      // With length at least 8 and the check above, the width and height bytes lie inside the
      // data.
      if (type != "IHDR" || length < 8) return {};
      const quint32 w = bigEndian32(d, at + 8);
      const quint32 h = bigEndian32(d, at + 12);
      if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {};
      size = QSize(int(std::min<quint32>(w, 0x7FFFFFFF)), int(std::min<quint32>(h, 0x7FFFFFFF)));
    }
    at += 12 + qsizetype(length);
    if (type == "IEND") break;
  }
  // With no IEND the walk stops at the end of the data and the header's size still stands.
  return size;
}

QSize jpegSize(QByteArrayView d) {
  if (!d.startsWith("\xFF\xD8")) return {};
  QBuffer buffer;
  buffer.setData(d.toByteArray());
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  // QImageReader reads only the header here; an unreadable header gives an invalid size.
  return reader.size();
}

}  // namespace

QSize encodedPictureSize(QByteArrayView data, QByteArrayView format) {
  if (format == "png") return pngSize(data);
  if (format == "jpeg") return jpegSize(data);
  return {};
}

QImage decodePicture(const Picture& picture) {
  const QSize size = encodedPictureSize(picture.data, picture.format);
  // Rejected when the header is unreadable or has a zero side, before any pixel memory is taken.
  if (!size.isValid() || size.isEmpty() || size.width() > kMaxPictureSide ||
      size.height() > kMaxPictureSide)
    return {};
  QBuffer buffer;
  buffer.setData(picture.data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, picture.format);
  // Qt counts this limit in megabytes; decoding past it fails rather than allocating.
  reader.setAllocationLimit(kPictureAllocationLimitMb);
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

QImage picturePlaceholder() {
  QImage image(48, 48, QImage::Format_RGB32);
  image.fill(QColor(236, 236, 236));
  QPainter painter(&image);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(0, 0, 47, 47);
  painter.drawLine(0, 0, 47, 47);
  painter.drawLine(0, 47, 47, 0);
  return image;
}

QSizeF boundedShownSize(QSizeF points, QSizeF fallback) {
  const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
  // One unusable side replaces both sides, so no half-valid size survives.
  if (!usable(points.width()) || !usable(points.height())) points = fallback;
  // One factor for both sides keeps the proportions: 963.8 × 100 pt gives min(1, 0.5, 7.3) = 0.5,
  // so 481.9 × 50 pt.
  const double shrink = std::min({1.0, kMaxShownWidthPt / points.width(), kMaxShownHeightPt / points.height()});
  // The 0.75 pt floor keeps a very thin picture visible.
  return QSizeF(std::clamp(points.width() * shrink, 0.75, kMaxShownWidthPt),
                std::clamp(points.height() * shrink, 0.75, kMaxShownHeightPt));
}

}  // namespace tess::rtf
