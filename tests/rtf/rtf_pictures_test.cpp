// Pictures from files of any origin: crafted sizes, scales and chunks cost a bounded amount,
// each picture is decoded once, and one that cannot be shown is kept and written back.
#include "rtf/rtf_pictures.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_textdocument.h"
#include "rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <filesystem>

#include "tests/support/qt_app_environment.h"

namespace tess::rtf {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QGuiApplication>("rtf_pictures_test"));

QByteArray corpusFile(const char* name) {
  const auto path = std::filesystem::path(TESS_TESTS_DIR) / "fuzz" / "rtf_corpus" / name;
  QFile file(QString::fromStdString(path.string()));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

std::vector<Picture> picturesOf(const Document& d) {
  std::vector<Picture> out;
  for (const Paragraph& p : d.paragraphs())
    for (const Run& r : p.runs)
      if (r.picture) out.push_back(*r.picture);
  return out;
}

// The image formats of the document's pictures.
std::vector<QTextImageFormat> imagesOf(const QTextDocument& document) {
  std::vector<QTextImageFormat> out;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) out.push_back(it.fragment().charFormat().toImageFormat());
  return out;
}

QByteArray pngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Each of these once hung the editor in layout or decoding for minutes: opened, they are
// shown within the page, as decoded images or placeholders, and laid out at once.
TEST(RtfPictures, CraftedPicturesAreBoundedWhenOpened) {
  const struct {
    const char* file;
    size_t pictures;
  } cases[] = {{"png_scaled_10000.rtf", 1},    {"png_goal_633600.rtf", 1},
               {"png_text_chunk_1gib.rtf", 1}, {"png_text_chunks_ten.rtf", 10},
               {"png_huge_dimensions.rtf", 2}, {"jpeg_truncated.rtf", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = corpusFile(c.file);
    const ReadResult read = readRtf(bytes);
    const std::vector<Picture> pictures = picturesOf(read.document);
    ASSERT_EQ(pictures.size(), c.pictures);
    for (const Picture& p : pictures) {
      EXPECT_LE(p.widthPt, kMaxShownWidthPt);
      EXPECT_LE(p.heightPt, kMaxShownHeightPt);
      EXPECT_GT(p.widthPt, 0);
      EXPECT_GT(p.heightPt, 0);
    }
    QTextDocument document;
    loadRtf(document, bytes);
    document.setTextWidth(600);
    EXPECT_LT(document.size().height(), 20000);  // laid out, within a page per picture
    const auto images = imagesOf(document);
    ASSERT_EQ(images.size(), c.pictures);
    for (const QTextImageFormat& image : images) {
      EXPECT_LE(image.width() * 0.75, kMaxShownWidthPt + 0.01);
      EXPECT_LE(image.height() * 0.75, kMaxShownHeightPt + 0.01);
      // Decoded once when opened: painting uses the image and never decodes again.
      EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl(image.name())).userType(),
                QMetaType::QImage);
    }
  }
}

TEST(RtfPictures, GoalsAndScalesStayInProportionWithinThePage) {
  const QByteArray png = pngBytes(40, 20);
  const auto shown = [&](const QByteArray& words) {
    const Document d = readRtf("{\\rtf1{\\pict\\pngblip" + words + " " + png.toHex() + "}}").document;
    const auto pictures = picturesOf(d);
    return pictures.empty() ? QSizeF() : QSizeF(pictures[0].widthPt, pictures[0].heightPt);
  };
  EXPECT_EQ(shown(""), QSizeF(30, 15));  // 96 dpi
  EXPECT_EQ(shown("\\picscalex200\\picscaley50"), QSizeF(60, 7.5));
  EXPECT_EQ(shown("\\picwgoal2000\\pichgoal1000"), QSizeF(100, 50));
  EXPECT_EQ(shown("\\picwgoal20000\\pichgoal10000"), QSizeF(kMaxShownWidthPt, kMaxShownWidthPt / 2));
  EXPECT_EQ(shown("\\picscalex-5\\picscaley0"), QSizeF(30, 15));
  const QSizeF huge = shown("\\picscalex99999999\\picscaley99999999");
  EXPECT_DOUBLE_EQ(huge.width(), 300);  // at most ten times, 30 pt × 10
  EXPECT_DOUBLE_EQ(huge.height(), 150);
}

// A picture that cannot be decoded is shown as a placeholder and saved as the bytes it came in.
TEST(RtfPictures, UndecodablePicturesAreKeptAndWrittenBack) {
  for (const char* file : {"png_text_chunk_1gib.rtf", "jpeg_truncated.rtf", "png_huge_dimensions.rtf"}) {
    SCOPED_TRACE(file);
    const QByteArray bytes = corpusFile(file);
    const std::vector<Picture> original = picturesOf(readRtf(bytes).document);
    ASSERT_FALSE(original.empty());
    EXPECT_TRUE(decodePicture(original[0]).isNull());
    QTextDocument document;
    loadRtf(document, bytes);
    const std::vector<Picture> saved = picturesOf(readRtf(documentToRtf(document)).document);
    ASSERT_EQ(saved.size(), original.size());
    for (size_t i = 0; i < saved.size(); ++i) {
      EXPECT_EQ(saved[i].data, original[i].data);
      EXPECT_EQ(saved[i].format, original[i].format);
    }
  }
}

TEST(RtfPictures, HeaderSizes) {
  const QByteArray png = pngBytes(7, 3);
  EXPECT_EQ(encodedPictureSize(png, "png"), QSize(7, 3));
  EXPECT_FALSE(encodedPictureSize(png.left(20), "png").isValid());  // header cut short
  EXPECT_FALSE(encodedPictureSize("not a picture", "png").isValid());
  QByteArray overrun = png;
  overrun[33] = char(0x7F);  // the chunk after the 25-byte header chunk claims 2 GB
  EXPECT_FALSE(encodedPictureSize(overrun, "png").isValid());
  EXPECT_TRUE(decodePicture(Picture{overrun, "png", 10, 10}).isNull());
  EXPECT_EQ(decodePicture(Picture{png, "png", 0, 0}).size(), QSize(7, 3));
}

}  // namespace
}  // namespace tess::rtf
