// The image workload's own filters against values worked out by hand, and
// the JPEG round trip through libjpeg-turbo within what lossy coding allows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmark/workloads/image_workload.h"

namespace pacemeter::benchmark::internal {
namespace {

// A grey image: every channel of every pixel the same value.
Image Grey(int width, int height, uint8_t value) {
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, value)};
}

// Red channel, row after row.
std::vector<int> Red(const Image& image) {
  std::vector<int> red;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x)
      red.push_back(image.At(x, y, 0));
  }
  return red;
}

TEST(ImageWorkloadTest, BlurAndSharpenOfOneBrightPixel) {
  Image dot = Grey(3, 3, 0);
  dot.pixels[(1 * 3 + 1) * 3] = 160;  // red of the centre
  Image blurred, sharpened;
  BlurImage(dot, blurred);
  // 160 x the kernel / 16; at the edges the repeated pixels are black.
  EXPECT_EQ(Red(blurred), (std::vector<int>{10, 20, 10, 20, 40, 20, 10, 20, 10}));
  EXPECT_EQ(blurred.At(1, 1, 1), 0);  // green stays black
  SharpenImage(dot, blurred, sharpened);
  // 2 x 160 - 40 clamps to 255, the black neighbours to 0.
  EXPECT_EQ(Red(sharpened), (std::vector<int>{0, 0, 0, 0, 255, 0, 0, 0, 0}));
}

TEST(ImageWorkloadTest, BlurRoundsHalvesUp) {
  // A column of two pixels, black above the other.
  Image edge = Grey(1, 2, 0);
  edge.pixels[3] = 8;  // red of the lower pixel
  Image blurred;
  BlurImage(edge, blurred);
  // Horizontally each pixel is its own neighbour: 4 x value. Vertically
  // top: 0 + 2 x 0 + 32 = 32 -> 2; bottom: 0 + 2 x 32 + 32 = 96 -> 6.
  EXPECT_EQ(Red(blurred), (std::vector<int>{2, 6}));
  edge.pixels[3] = 2;  // top: 8 / 16 = 0.5, rounded up to 1
  BlurImage(edge, blurred);
  EXPECT_EQ(Red(blurred), (std::vector<int>{1, 2}));
}

TEST(ImageWorkloadTest, ResizeInterpolatesBetweenPixelCentres) {
  Image row = Grey(2, 1, 0);
  row.pixels[3] = 255;
  Image resized;
  ResizeImage(row, 4, 1, resized);
  EXPECT_EQ(Red(resized), (std::vector<int>{0, 64, 191, 255}));
  // Halving a 4-wide row {0, 100, 200, 40} takes the mean of each pair.
  Image four = Grey(4, 1, 0);
  for (int x = 0; x < 4; ++x)
    four.pixels[static_cast<size_t>(x) * 3] =
        static_cast<uint8_t>(std::vector<int>{0, 100, 200, 40}[x]);
  ResizeImage(four, 2, 1, resized);
  EXPECT_EQ(Red(resized), (std::vector<int>{50, 120}));
}

// What a grey image goes in as, it comes out as, at every size, the one
// pixel image too.
TEST(ImageWorkloadTest, GreyStaysGreyThroughEveryFilter) {
  const struct {
    int width, height, resized_width, resized_height;
  } cases[] = {{1, 1, 1, 1}, {1, 1, 3, 2}, {7, 5, 3, 4}, {64, 48, 48, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Image grey = Grey(c.width, c.height, 77);
    Image resized, blurred, sharpened;
    ResizeImage(grey, c.resized_width, c.resized_height, resized);
    EXPECT_EQ(resized, Grey(c.resized_width, c.resized_height, 77));
    BlurImage(resized, blurred);
    EXPECT_EQ(blurred, resized);
    SharpenImage(resized, blurred, sharpened);
    EXPECT_EQ(sharpened, resized);
  }
}

// The mean adds eight bytes at a time in 16-bit lanes: exact for any size,
// with bytes left over, and for white, the largest sums the lanes hold.
TEST(ImageWorkloadTest, MeanBrightnessIsExact) {
  for (const int width : {1, 3, 341, 342, 700}) {
    for (const bool white : {false, true}) {
      SCOPED_TRACE(std::to_string(width) + (white ? " white" : " mixed"));
      Image image = Grey(width, 2, 255);
      uint64_t sum = 0;
      for (size_t i = 0; i < image.pixels.size(); ++i) {
        if (!white)
          image.pixels[i] = static_cast<uint8_t>(i * 37 + i / 7);
        sum += image.pixels[i];
      }
      EXPECT_EQ(MeanBrightness(image),
                static_cast<double>(sum) / static_cast<double>(image.pixels.size()));
    }
  }
}

TEST(ImageWorkloadTest, JpegRoundTripKeepsSizeAndBrightness) {
  const Image image = GenerateImage(5, 160, 120);
  std::vector<uint8_t> jpeg;
  ASSERT_EQ(EncodeJpeg(image, kImageJpegQuality, jpeg), "");
  EXPECT_GT(jpeg.size(), 1000u);
  EXPECT_LT(jpeg.size(), image.pixels.size() / 2);
  EXPECT_EQ(jpeg[0], 0xff);  // SOI
  EXPECT_EQ(jpeg[1], 0xd8);
  Image decoded;
  ASSERT_EQ(DecodeJpeg(jpeg, decoded), "");
  EXPECT_EQ(decoded.width, 160);
  EXPECT_EQ(decoded.height, 120);
  EXPECT_NEAR(MeanBrightness(decoded), MeanBrightness(image), 1.0);
  double error = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i)
    error += std::abs(decoded.pixels[i] - image.pixels[i]);
  EXPECT_LT(error / static_cast<double>(image.pixels.size()), 8.0);
}

TEST(ImageWorkloadTest, BrokenJpegGivesTheLibrarysMessage) {
  Image decoded;
  EXPECT_EQ(DecodeJpeg({0x00, 0x01, 0x02}, decoded).rfind("libjpeg: ", 0), 0u);
  const Image image = GenerateImage(5, 128, 128);
  std::vector<uint8_t> jpeg;
  ASSERT_EQ(EncodeJpeg(image, 90, jpeg), "");
  // The data ends early: libjpeg warns and fills in the rest, no error.
  jpeg.resize(jpeg.size() - jpeg.size() / 4);
  EXPECT_EQ(DecodeJpeg(jpeg, decoded), "");
  EXPECT_EQ(decoded.width, 128);
}

}  // namespace
}  // namespace pacemeter::benchmark::internal
