// The picture cache: one picture per path, one buffer per content.

#include "render/drawing/image_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "tools/testing/test_support.h"

namespace {

// A picture of one colour; `shade` makes its bytes differ from another's.
std::string Png(int width, int height, int shade = 0) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0, shade & 0xFF, 255));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data.toStdString();
}

TEST(ImageCache, IdenticalFilesShareBytesButNotPictures) {
  // The cache lives as long as the process: bytes of their own on each run.
  static int run = 0;
  zel_test::TempDir dir;
  std::string png = Png(100, 50, ++run);
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "a.png", png));
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "b.png", png));
  CImageCache& cache = CImageCache::Instance();
  size_t contents = cache.ContentCount();
  ui::CUiImage* a = cache.GetImage((dir / "a.png").c_str());
  ui::CUiImage* b = cache.GetImage((dir / "b.png").c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Bytes(), b->Bytes());
  EXPECT_EQ(cache.ContentCount(), contents + 1);
  EXPECT_EQ(a->GetWidth(), 100);
  EXPECT_EQ(b->GetHeight(), 50);

  // A path is read once: a changed file keeps its first picture.
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "a.png", Png(7, 7)));
  EXPECT_EQ(cache.GetImage((dir / "a.png").c_str()), a);
  EXPECT_EQ(a->GetWidth(), 100);
}

TEST(ImageCache, MissingOrEmptyFilesAreReadAgainEachTime) {
  zel_test::TempDir dir;
  CImageCache& cache = CImageCache::Instance();
  size_t paths = cache.PathCount();
  std::string path = dir / "late.png";
  EXPECT_EQ(cache.GetImage(path.c_str()), nullptr);
  EXPECT_EQ(cache.GetImage(path.c_str()), nullptr);
  ASSERT_TRUE(zel_test::WriteTextFile(path, ""));
  EXPECT_EQ(cache.GetImage(path.c_str()), nullptr);
  EXPECT_EQ(cache.PathCount(), paths);
  // Nothing was kept, so the file is read once it exists.
  ASSERT_TRUE(zel_test::WriteTextFile(path, Png(3, 2)));
  ui::CUiImage* image = cache.GetImage(path.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 3);
}

TEST(ImageCache, UndecodablePicturesAreKept) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "bad.png", "not a picture"));
  CImageCache& cache = CImageCache::Instance();
  ui::CUiImage* image = cache.GetImage((dir / "bad.png").c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->IsValid());
  EXPECT_EQ(cache.GetImage((dir / "bad.png").c_str()), image);
}

}  // namespace
