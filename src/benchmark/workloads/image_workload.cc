#include "benchmark/workloads/image_workload.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/string_util.h"
#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

uint8_t Clamp(int value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back to the call that started the work, with the message kept.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ExitWithMessage(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}
// Warnings (a corrupt but decodable stream) are not printed.
void IgnoreMessage(j_common_ptr) {}

jpeg_error_mgr* InstallErrorHandler(JpegError& error) {
  jpeg_error_mgr* manager = jpeg_std_error(&error.manager);
  manager->error_exit = ExitWithMessage;
  manager->output_message = IgnoreMessage;
  error.message[0] = '\0';
  return manager;
}

}  // namespace

Image GenerateImage(uint64_t seed, int width, int height) {
  SeededRandom random(seed);
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  // Gradients in the middle of the range, so that the sharpened image
  // rarely clips and keeps the mean.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(50 + 140 * x / width);
      p[1] = static_cast<uint8_t>(50 + 140 * y / height);
      p[2] = static_cast<uint8_t>(80 + 80 * ((x / 40 + y / 40) % 2));
    }
  }
  // Discs and bars: edges for the filters, detail for the encoder.
  for (int shape = 0; shape < 24; ++shape) {
    const int cx = static_cast<int>(random.Below(static_cast<uint32_t>(width)));
    const int cy = static_cast<int>(random.Below(static_cast<uint32_t>(height)));
    const int size = 10 + static_cast<int>(random.Below(70));
    uint8_t colour[3];
    for (uint8_t& c : colour)
      c = static_cast<uint8_t>(40 + random.Below(176));
    const bool disc = shape % 2 == 0;
    for (int y = std::max(0, cy - size); y < std::min(height, cy + size); ++y) {
      for (int x = std::max(0, cx - size); x < std::min(width, cx + size); ++x) {
        const int dx = x - cx, dy = y - cy;
        if (disc ? dx * dx + dy * dy > size * size : std::abs(dx) > size / 3)
          continue;
        std::memcpy(&image.pixels[(static_cast<size_t>(y) * width + x) * 3], colour, 3);
      }
    }
  }
  // A little sensor noise, -4..+4.
  for (size_t i = 0; i < image.pixels.size(); i += 8) {
    uint64_t bits = random.Next();
    for (size_t j = i; j < std::min(i + 8, image.pixels.size()); ++j, bits >>= 8)
      image.pixels[j] = Clamp(image.pixels[j] + static_cast<int>(bits & 0xff) % 9 - 4);
  }
  return image;
}

double MeanBrightness(const Image& image) {
  // Eight bytes at a time: the even and the odd bytes of a word added into
  // four 16-bit lanes, which 128 words cannot overflow (128 x 2 x 255),
  // then the lanes into the total. Every unit checks two images this way,
  // and byte by byte that would be a tenth of the unit.
  const std::vector<uint8_t>& bytes = image.pixels;
  constexpr uint64_t kLowBytes = 0x00ff00ff00ff00ffULL;
  uint64_t sum = 0;
  size_t at = 0;
  while (at + 8 <= bytes.size()) {
    uint64_t lanes = 0;
    for (int word = 0; word < 128 && at + 8 <= bytes.size(); ++word, at += 8) {
      uint64_t w;
      std::memcpy(&w, &bytes[at], 8);
      lanes += (w & kLowBytes) + ((w >> 8) & kLowBytes);
    }
    for (int lane = 0; lane < 4; ++lane)
      sum += (lanes >> (16 * lane)) & 0xffff;
  }
  for (; at < bytes.size(); ++at)
    sum += bytes[at];
  return image.pixels.empty() ? 0
                              : static_cast<double>(sum) / static_cast<double>(image.pixels.size());
}

std::string EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& jpeg) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = InstallErrorHandler(error);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;  // NOLINT(runtime/int): the library's type
  // Nothing with a destructor is made from here on: the error jump skips it.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return std::string("libjpeg: ") + error.message;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but it only reads the rows.
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[static_cast<size_t>(info.next_scanline) *
                                                      static_cast<size_t>(image.width) * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  jpeg.assign(buffer, buffer + size);
  std::free(buffer);
  return "";
}

std::string DecodeJpeg(const std::vector<uint8_t>& jpeg, Image& image) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = InstallErrorHandler(error);
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return std::string("libjpeg: ") + error.message;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));  // NOLINT
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  // Reuses the buffer of the last unit: the same size every time.
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.pixels[static_cast<size_t>(info.output_scanline) *
                                 static_cast<size_t>(image.width) * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return "";
}

void ResizeImage(const Image& source, int width, int height, Image& resized) {
  resized.width = width;
  resized.height = height;
  resized.pixels.resize(static_cast<size_t>(width) * height * 3);
  // Where an output pixel's centre falls in the source, in 1/256 of a
  // pixel, kept inside the first and last pixel's centres.
  auto position = [](int at, int source_size, int size) {
    const int64_t s = (int64_t{2} * at + 1) * source_size * 128 / size - 128;
    return static_cast<int>(std::clamp<int64_t>(s, 0, int64_t{source_size - 1} * 256));
  };
  std::vector<int> x0(static_cast<size_t>(width)), fx(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const int s = position(x, source.width, width);
    x0[x] = s >> 8;
    fx[x] = s & 255;
  }
  for (int y = 0; y < height; ++y) {
    const int s = position(y, source.height, height);
    const int y0 = s >> 8, fy = s & 255;
    const int y1 = std::min(y0 + 1, source.height - 1);
    const uint8_t* top = &source.pixels[static_cast<size_t>(y0) * source.width * 3];
    const uint8_t* bottom = &source.pixels[static_cast<size_t>(y1) * source.width * 3];
    uint8_t* out = &resized.pixels[static_cast<size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) {
      const int left = x0[x] * 3, right = std::min(x0[x] + 1, source.width - 1) * 3;
      const int wx = fx[x];
      for (int c = 0; c < 3; ++c) {
        const int upper = top[left + c] * (256 - wx) + top[right + c] * wx;
        const int lower = bottom[left + c] * (256 - wx) + bottom[right + c] * wx;
        out[x * 3 + c] = static_cast<uint8_t>((upper * (256 - fy) + lower * fy + 32768) >> 16);
      }
    }
  }
}

void BlurImage(const Image& source, Image& blurred) {
  const int width = source.width, height = source.height;
  blurred.width = width;
  blurred.height = height;
  blurred.pixels.resize(source.pixels.size());
  const size_t stride = static_cast<size_t>(width) * 3;
  // The horizontal 1 2 1 sums of every row (at most 1020), then the
  // vertical 1 2 1 sums of those: the same as the 2-D kernel, exactly.
  std::vector<uint16_t> sums(source.pixels.size());
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = &source.pixels[static_cast<size_t>(y) * stride];
    uint16_t* row = &sums[static_cast<size_t>(y) * stride];
    for (int x = 0; x < width; ++x) {
      const int left = std::max(x - 1, 0) * 3, right = std::min(x + 1, width - 1) * 3;
      for (int c = 0; c < 3; ++c)
        row[x * 3 + c] = static_cast<uint16_t>(in[left + c] + 2 * in[x * 3 + c] + in[right + c]);
    }
  }
  for (int y = 0; y < height; ++y) {
    const uint16_t* above = &sums[static_cast<size_t>(std::max(y - 1, 0)) * stride];
    const uint16_t* row = &sums[static_cast<size_t>(y) * stride];
    const uint16_t* below = &sums[static_cast<size_t>(std::min(y + 1, height - 1)) * stride];
    uint8_t* out = &blurred.pixels[static_cast<size_t>(y) * stride];
    for (size_t i = 0; i < stride; ++i)
      out[i] = static_cast<uint8_t>((above[i] + 2 * row[i] + below[i] + 8) >> 4);
  }
}

void SharpenImage(const Image& source, const Image& blurred, Image& sharpened) {
  sharpened.width = source.width;
  sharpened.height = source.height;
  sharpened.pixels.resize(source.pixels.size());
  for (size_t i = 0; i < source.pixels.size(); ++i)
    sharpened.pixels[i] = Clamp(2 * source.pixels[i] - blurred.pixels[i]);
}

}  // namespace internal

namespace {

// Mean brightness may move this many levels (of 255) from the generated
// image's: JPEG keeps each block's mean closely, and the filters keep it.
constexpr double kMeanTolerance = 3.0;

// A digest of bytes, 32 at a time in four independent chains (one chain
// would make the multiplications wait on each other): only compared within
// one process.
uint64_t Digest(const std::vector<uint8_t>& bytes) {
  uint64_t chains[4] = {0xcbf29ce484222325ULL ^ bytes.size(), 1, 2, 3};
  size_t at = 0;
  for (; at + 32 <= bytes.size(); at += 32) {
    for (int chain = 0; chain < 4; ++chain) {
      uint64_t word;
      std::memcpy(&word, &bytes[at + 8 * static_cast<size_t>(chain)], 8);
      uint64_t& hash = chains[chain];
      hash = (hash ^ word) * 0x100000001b3ULL;
      hash ^= hash >> 29;
    }
  }
  uint64_t hash = chains[0];
  for (int chain = 1; chain < 4; ++chain)
    hash = (hash ^ chains[chain]) * 0x100000001b3ULL;
  for (; at < bytes.size(); ++at)
    hash = (hash ^ bytes[at]) * 0x100000001b3ULL;
  return hash;
}

std::string Hex(uint64_t value) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
  return HexEncode(bytes, 8);
}

class ImageWorkload final : public CheckedWorkload {
 public:
  explicit ImageWorkload(uint64_t seed) : fault_(internal::WorkloadFaultRequested("image")) {
    const internal::Image generated =
        internal::GenerateImage(seed, internal::kImageWidth, internal::kImageHeight);
    generated_mean_ = internal::MeanBrightness(generated);
    const std::string error = internal::EncodeJpeg(generated, internal::kImageJpegQuality, jpeg_);
    if (!error.empty())
      throw std::runtime_error(error);
    // The first run gives the digests: the same library on the same path
    // must give them again on every unit.
    const std::string first = Pipeline();
    if (!first.empty())
      throw std::runtime_error(first);
    expected_pixels_ = Digest(sharpened_.pixels);
    expected_jpeg_ = Digest(encoded_);
  }

  double RunUnit() override {
    const std::string error = Pipeline();
    if (!error.empty()) {
      Note(error);
      return Megapixels();
    }
    if (fault_)
      sharpened_.pixels[sharpened_.pixels.size() / 2] ^= 0x01;
    if (decoded_.width != internal::kImageWidth || decoded_.height != internal::kImageHeight) {
      Note("decoded image is " + std::to_string(decoded_.width) + " x " +
           std::to_string(decoded_.height) + ", expected " + std::to_string(internal::kImageWidth) +
           " x " + std::to_string(internal::kImageHeight));
    }
    CheckMean("decoded", internal::MeanBrightness(decoded_));
    CheckMean("sharpened", internal::MeanBrightness(sharpened_));
    const uint64_t pixels = Digest(sharpened_.pixels);
    if (pixels != expected_pixels_) {
      Note("digest of the filtered pixels is " + Hex(pixels) + ", expected " +
           Hex(expected_pixels_));
    }
    const uint64_t jpeg = Digest(encoded_);
    if (jpeg != expected_jpeg_)
      Note("digest of the encoded JPEG is " + Hex(jpeg) + ", expected " + Hex(expected_jpeg_));
    return Megapixels();
  }

 private:
  static double Megapixels() {
    return static_cast<double>(internal::kImageWidth) * internal::kImageHeight / 1e6;
  }
  // Decode, resize, blur, sharpen, encode: "" or what failed.
  std::string Pipeline() {
    std::string error = internal::DecodeJpeg(jpeg_, decoded_);
    if (!error.empty())
      return "decoding: " + error;
    internal::ResizeImage(decoded_, internal::kImageResizedWidth, internal::kImageResizedHeight,
                          resized_);
    internal::BlurImage(resized_, blurred_);
    internal::SharpenImage(resized_, blurred_, sharpened_);
    error = internal::EncodeJpeg(sharpened_, internal::kImageJpegQuality, encoded_);
    return error.empty() ? "" : "encoding: " + error;
  }
  void CheckMean(const char* which, double mean) {
    if (!(std::abs(mean - generated_mean_) <= kMeanTolerance)) {
      char text[96];
      std::snprintf(text, sizeof text, "mean brightness of the %s image is %.2f, expected %.2f",
                    which, mean, generated_mean_);
      Note(text);
    }
  }
  const bool fault_;
  std::vector<uint8_t> jpeg_;
  double generated_mean_ = 0;
  internal::Image decoded_, resized_, blurred_, sharpened_;
  std::vector<uint8_t> encoded_;
  uint64_t expected_pixels_ = 0, expected_jpeg_ = 0;
};

}  // namespace

WorkloadDefinition ImageWorkloadDefinition() {
  return {
      .name = "image",
      .description = "JPEG decode, resize, blur, sharpen and encode of a 640 x 480 image",
      .unit = "Mpixels/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 87.14,
      .reference_multi_throughput = 171.0,
      .create = MakeWorkload<ImageWorkload>,
  };
}

}  // namespace pacemeter::benchmark
