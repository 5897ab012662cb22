// Pictures decoded from bytes and files: a PNG read straight by the
// toolkit's own reader comes out as the probing reader makes it, and every
// other format still decodes through the plug-ins.

#include "ui/drawing/ui_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>

#include "tools/testing/test_support.h"
#include "ui/drawing/ui_image_impl.h"
#include "ui/layout/ui_frame.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

// A 7 × 5 picture in `format` with a gradient and a half-transparent
// corner, so any change of pixels, depth or alpha shows.
QImage SamplePicture(QImage::Format format) {
  // Drawn in ARGB32, where setPixel takes the colour with its alpha, and converted at the end. The
  // channels stay in range: at x = 6, y = 4 they are red 216, green 200 and blue 80. Alpha is 128
  // all down column 0.
  QImage image(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x * 36, y * 50, 200 - x * 20, x == 0 ? 128 : 255));
  return image.convertToFormat(format);
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // Not fatal: when a format cannot be written the failure names it and the test goes on with what
  // the buffer holds.
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return data;
}

QImage Decoded(const QByteArray& bytes) {
  return DecodeImageBytes(reinterpret_cast<const uchar*>(bytes.constData()), static_cast<int>(bytes.size()));
}

TEST(UiImageDecode, EveryFormatDecodesAsTheProbingReaderDecodesIt) {
  const QByteArray png = Encoded(SamplePicture(QImage::Format_ARGB32), "PNG");
  // The last three rows must come out the same from both readers. A PNG has 8 signature bytes and
  // a 25-byte header chunk, so 40 bytes end 7 into the next chunk. The final row shares only the
  // first four signature bytes, so it takes the general path at once.
  const struct {
    const char* name;
    QByteArray bytes;
  } kCases[] = {
      {"png with alpha", png},
      {"png without alpha", Encoded(SamplePicture(QImage::Format_RGB32), "PNG")},
      {"grey png", Encoded(SamplePicture(QImage::Format_Grayscale8), "PNG")},
      {"paletted png", Encoded(SamplePicture(QImage::Format_Indexed8), "PNG")},
      {"bmp", Encoded(SamplePicture(QImage::Format_RGB32), "BMP")},
      {"jpeg", Encoded(SamplePicture(QImage::Format_RGB32), "JPEG")},
      {"png cut after its header", png.left(40)},
      {"png signature only", png.left(8)},
      {"not a picture", QByteArray("\x89PNG but not one")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QImage expected = QImage::fromData(c.bytes);
    const QImage decoded = Decoded(c.bytes);
    EXPECT_EQ(decoded.isNull(), expected.isNull());
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_EQ(decoded, expected);
  }
  // Two null pictures would also compare equal above, so this shows that the PNG really decoded.
  EXPECT_FALSE(Decoded(png).isNull());
  EXPECT_TRUE(DecodeImageBytes(nullptr, 0).isNull());

  // The same PNG through the class, whose constructor takes a shared vector rather than a
  // QByteArray.
  const std::vector<char> bytes(png.begin(), png.end());
  CUiImage picture(std::make_shared<const std::vector<char>>(bytes));
  ASSERT_TRUE(picture.IsValid());
  EXPECT_EQ(picture.Impl()->image, QImage::fromData(png));
}

TEST(UiImageDecode, AFramesIconFileIsReadWhateverItsFormat) {
  zel_test::TempDir dir;
  const QImage picture = SamplePicture(QImage::Format_ARGB32);
  // Returning destroys the QFile, which flushes and closes it, so the contents are complete before
  // SetIconFile gets the path.
  auto write = [&](const std::string& name, const QByteArray& bytes) {
    const std::string path = dir.path() + "/" + name;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  };
  const std::string png = write("icon.png", Encoded(picture, "PNG"));
  const std::string bmp = write("icon.bmp", Encoded(picture.convertToFormat(QImage::Format_RGB32), "BMP"));
  const std::string broken = write("broken.png", Encoded(picture, "PNG").left(40));

  CUiFrame frame;
  EXPECT_FALSE(frame.SetIconFile(png.c_str())) << "no window yet";
  ASSERT_TRUE(frame.CreateFrame("icon", 300, 200));
  QWidget* widget = frame.Impl()->widget;
  for (const std::string& path : {png, bmp}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(frame.SetIconFile(path.c_str()));
    // A QIcon given the same path is the reference for sizes and pixels.
    const QIcon expected(QString::fromStdString(path));
    EXPECT_EQ(widget->windowIcon().availableSizes(), expected.availableSizes());
    EXPECT_EQ(widget->windowIcon().pixmap(picture.size()).toImage(), expected.pixmap(picture.size()).toImage());
  }
  // A file that does not decode leaves the icon set before.
  const QImage kept = widget->windowIcon().pixmap(picture.size()).toImage();
  EXPECT_FALSE(frame.SetIconFile(broken.c_str()));
  EXPECT_FALSE(frame.SetIconFile((dir.path() + "/missing.png").c_str()));
  // The loop set the BMP last, so kept holds its pixels, and neither failed call may change them.
  EXPECT_EQ(widget->windowIcon().pixmap(picture.size()).toImage(), kept);
  frame.DestroyWindow();
}

}  // namespace
}  // namespace ui
