// The "image" workload: a photo pipeline on 8-bit RGB pixels. A generated
// 640 x 480 image (gradients, discs, bars and a little noise) is encoded
// once as a JPEG when the workload is created; one unit decodes that JPEG
// with libjpeg-turbo, resizes it to 480 x 360 (bilinear), blurs it (3 x 3
// binomial), sharpens it (unsharp mask) and encodes the result again.
// Amount: the decoded image's megapixels (0.31). Working set: the JPEGs,
// four images of at most 0.9 MiB and the blur's sums, about 4 MiB per
// thread.
//
// The filters are this file's own and exact in integer arithmetic. The
// decoder's output is exact for one library and one code path, but another
// SIMD path (the 32-bit build's, say) may round its inverse DCT otherwise,
// so the digests every unit is held to are taken from the first run of the
// pipeline in the same process. Every unit also checks what holds on any
// path: the decoded image's size, and its mean brightness and the
// sharpened image's within a few levels of the generated image's:
//   "digest of the filtered pixels is 5e2a..., expected 0b7f..."
#ifndef PACEMETER_BENCHMARK_WORKLOADS_IMAGE_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_IMAGE_WORKLOAD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition ImageWorkloadDefinition();

namespace internal {

inline constexpr int kImageWidth = 640, kImageHeight = 480;
inline constexpr int kImageResizedWidth = 480, kImageResizedHeight = 360;
inline constexpr int kImageJpegQuality = 85;

// Interleaved 8-bit RGB, row after row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height x 3

  [[nodiscard]] uint8_t At(int x, int y, int channel) const {
    return pixels[(static_cast<size_t>(y) * width + x) * 3 + channel];
  }
  bool operator==(const Image&) const = default;
};

// The image of the workload created with `seed`.
[[nodiscard]] Image GenerateImage(uint64_t seed, int width, int height);

// The average of every channel of every pixel.
[[nodiscard]] double MeanBrightness(const Image& image);

// libjpeg-turbo: "" or the library's message, after which `jpeg` or
// `image` hold nothing useful.
[[nodiscard]] std::string EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& jpeg);
[[nodiscard]] std::string DecodeJpeg(const std::vector<uint8_t>& jpeg, Image& image);

// Bilinear resampling with pixel centres aligned, weights in 1/256:
//   a row {0, 255} resized to 4 wide -> {0, 64, 191, 255}
void ResizeImage(const Image& source, int width, int height, Image& resized);
// The 3 x 3 binomial kernel (1 2 1 / 2 4 2 / 1 2 1) / 16, rounded, with the
// edge pixels repeated outwards.
void BlurImage(const Image& source, Image& blurred);
// Unsharp mask of amount 1: 2 x source - blurred, clamped to 0..255.
void SharpenImage(const Image& source, const Image& blurred, Image& sharpened);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_IMAGE_WORKLOAD_H_
