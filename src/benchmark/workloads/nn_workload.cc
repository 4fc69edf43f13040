/*
 * Runs a seeded small convolutional network on seeded images in single precision and checks each
 * result against a double-precision direct evaluation. Generate draws three blocks of 3 x 3
 * convolution, ReLU and 2 x 2 max pooling (64 to 32 to 16 to 8 pixels) and a dense layer of ten
 * classes. Infer keeps planes with a zero border in Buffers so Convolve needs no edge tests, while
 * InferReference tests each tap instead. The workload computes reference scores for each image at
 * construction; each unit infers the next image in turn and CompareScores allows an error relative
 * to the largest reference score.
 */
#include "benchmark/workloads/nn_workload.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

constexpr int kInputChannels = 3;
constexpr int kInputSize = 64;
constexpr int kBlockChannels[] = {16, 32, 32};
constexpr int kClasses = 10;
// Scores may differ from the reference by this much of the largest one.
constexpr double kScoreTolerance = 1e-3;

// Uniform in [-limit, limit).
float Symmetric(SeededRandom& random, double limit) {
  return static_cast<float>((2 * random.Uniform() - 1) * limit);
}

// He-uniform weights keep the activations of the order of the input
// through the blocks.
std::vector<float> Weights(SeededRandom& random, size_t count, int fan_in) {
  // fan_in is the number of weights feeding one output, inputs x 9 for a convolution, so the first
  // block's limit is sqrt(6/27), about 0.47.
  const double limit = std::sqrt(6.0 / fan_in);
  std::vector<float> weights(count);
  for (float& w : weights)
    w = Symmetric(random, limit);
  return weights;
}

// One convolution of the padded planes `in` (inputs of (size + 2)^2 values,
// a border of zeros around each) into `out` (outputs of size^2), row by
// row, so that the innermost loop runs along a row.
void Convolve(const ConvNet::Convolution& c, int size, const float* in, float* out) {
  // Each output plane starts at its bias and adds each input's three rows of taps; row y + ky of
  // the padded plane is source row y + ky - 1, and the zero border stands in for taps outside, so
  // no bounds tests are needed. Weights are laid out output, input, ky, kx, as InferReference
  // indexes them.
  const int padded = size + 2;
  const size_t plane = size_t(size) * size;
  for (int o = 0; o < c.outputs; ++o) {
    float* result = out + o * plane;
    std::fill(result, result + plane, c.bias[o]);
    for (int i = 0; i < c.inputs; ++i) {
      const float* w = &c.weights[(size_t(o) * c.inputs + i) * 9];
      const float* source = in + size_t(i) * padded * padded;
      for (int y = 0; y < size; ++y) {
        float* row = result + size_t(y) * size;
        for (int ky = 0; ky < 3; ++ky) {
          const float* line = source + size_t(y + ky) * padded;
          const float w0 = w[ky * 3], w1 = w[ky * 3 + 1], w2 = w[ky * 3 + 2];
          for (int x = 0; x < size; ++x)
            row[x] += w0 * line[x] + w1 * line[x + 1] + w2 * line[x + 2];
        }
      }
    }
  }
}

// ReLU and 2 x 2 max pooling of `channels` planes of size^2 into padded
// planes of half the size, ready for the next convolution.
void ReluPool(int channels, int size, const float* in, float* out) {
  const int half = size / 2, padded = half + 2;
  // Zero-filling the whole padded output first gives every plane its border; the loops below write
  // only the interior, from (1, 1).
  std::fill(out, out + size_t(channels) * padded * padded, 0.0f);
  for (int c = 0; c < channels; ++c) {
    const float* source = in + size_t(c) * size * size;
    float* target = out + size_t(c) * padded * padded;
    for (int y = 0; y < half; ++y) {
      const float* top = source + size_t(2 * y) * size;
      const float* bottom = top + size;
      float* row = target + size_t(y + 1) * padded + 1;
      for (int x = 0; x < half; ++x) {
        const float m = std::max(std::max(top[2 * x], top[2 * x + 1]),
                                 std::max(bottom[2 * x], bottom[2 * x + 1]));
        // Taking the maximum and then clamping at 0 gives the same as ReLU before pooling, since
        // ReLU keeps the order of values.
        row[x] = std::max(m, 0.0f);
      }
    }
  }
}

}  // namespace

ConvNet ConvNet::Generate(uint64_t seed) {
  SeededRandom random(seed ^ 0x6e6574ULL);
  ConvNet net;
  net.input_channels = kInputChannels;
  net.input_size = kInputSize;
  int inputs = kInputChannels, size = kInputSize;
  for (const int outputs : kBlockChannels) {
    Convolution c;
    c.inputs = inputs;
    c.outputs = outputs;
    // Each convolution has outputs x inputs x 9 weights; size halves per block, 64 to 32 to 16 to
    // 8, so the dense layer reads 32 x 8 x 8 = 2048 values.
    c.weights = Weights(random, size_t(outputs) * inputs * 9, inputs * 9);
    c.bias.resize(outputs);
    for (float& b : c.bias)
      b = Symmetric(random, 0.1);
    net.convolutions.push_back(std::move(c));
    inputs = outputs;
    size /= 2;
  }
  net.classes = kClasses;
  const int flattened = inputs * size * size;
  net.dense_weights = Weights(random, size_t(kClasses) * flattened, flattened);
  net.dense_bias.resize(kClasses);
  for (float& b : net.dense_bias)
    b = Symmetric(random, 0.1);
  return net;
}

std::vector<float> ConvNet::Infer(const NnImage& image, Buffers& buffers) const {
  int size = input_size;
  // The image into padded planes.
  size_t largest = size_t(input_channels) * (size + 2) * (size + 2);
  int s = size;
  for (const Convolution& c : convolutions) {
    largest = std::max(largest, size_t(c.outputs) * (s / 2 + 2) * (s / 2 + 2));
    s /= 2;
  }
  buffers.pooled.resize(largest);
  const int padded = size + 2;
  // Zeroing the buffer first gives the copied image its zero border.
  std::fill(buffers.pooled.begin(), buffers.pooled.end(), 0.0f);
  for (int c = 0; c < input_channels; ++c) {
    for (int y = 0; y < size; ++y) {
      std::copy_n(&image.values[(size_t(c) * size + y) * size], size,
                  &buffers.pooled[(size_t(c) * padded + y + 1) * padded + 1]);
    }
  }
  // pooled and planes alternate: Convolve reads the padded pooled planes into planes, and ReluPool
  // writes the next block's padded input back into pooled. Both only grow, so later calls with the
  // same Buffers reuse them.
  for (const Convolution& c : convolutions) {
    buffers.planes.resize(std::max(buffers.planes.size(), size_t(c.outputs) * size * size));
    Convolve(c, size, buffers.pooled.data(), buffers.planes.data());
    ReluPool(c.outputs, size, buffers.planes.data(), buffers.pooled.data());
    size /= 2;
  }
  // The dense layer over the last block's padded planes.
  const int channels = convolutions.empty() ? input_channels : convolutions.back().outputs;
  const int last_padded = size + 2;
  std::vector<float> scores(classes);
  for (int k = 0; k < classes; ++k) {
    float sum = dense_bias[k];
    // Class k's dense weights run over channels, rows and columns of the unpadded planes, the same
    // order as InferReference's flat activations; row starts past the border.
    const float* w = &dense_weights[size_t(k) * channels * size * size];
    for (int c = 0; c < channels; ++c) {
      for (int y = 0; y < size; ++y) {
        const float* row = &buffers.pooled[(size_t(c) * last_padded + y + 1) * last_padded + 1];
        for (int x = 0; x < size; ++x)
          sum += *w++ * row[x];
      }
    }
    scores[k] = sum;
  }
  return scores;
}

// The reference works in double and tests each tap against the plane's edges instead of padding;
// ReLU is applied per output, and pooling starts from 0, which the non-negative values make equal
// to a plain maximum.
std::vector<double> ConvNet::InferReference(const NnImage& image) const {
  std::vector<double> a(image.values.begin(), image.values.end());
  int size = input_size;
  for (const Convolution& c : convolutions) {
    std::vector<double> convolved(size_t(c.outputs) * size * size);
    for (int o = 0; o < c.outputs; ++o) {
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          double sum = c.bias[o];
          for (int i = 0; i < c.inputs; ++i) {
            for (int ky = 0; ky < 3; ++ky) {
              for (int kx = 0; kx < 3; ++kx) {
                const int yy = y + ky - 1, xx = x + kx - 1;
                if (yy < 0 || yy >= size || xx < 0 || xx >= size)
                  continue;
                sum += double(c.weights[((size_t(o) * c.inputs + i) * 3 + ky) * 3 + kx]) *
                       a[(size_t(i) * size + yy) * size + xx];
              }
            }
          }
          convolved[(size_t(o) * size + y) * size + x] = std::max(sum, 0.0);
        }
      }
    }
    const int half = size / 2;
    a.assign(size_t(c.outputs) * half * half, 0.0);
    for (int o = 0; o < c.outputs; ++o) {
      for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
          double m = 0;
          for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx)
              m = std::max(m, convolved[(size_t(o) * size + 2 * y + dy) * size + 2 * x + dx]);
          }
          a[(size_t(o) * half + y) * half + x] = m;
        }
      }
    }
    size = half;
  }
  std::vector<double> scores(classes);
  for (int k = 0; k < classes; ++k) {
    double sum = dense_bias[k];
    for (size_t i = 0; i < a.size(); ++i)
      sum += double(dense_weights[k * a.size() + i]) * a[i];
    scores[k] = sum;
  }
  return scores;
}

NnImage NnInput(uint64_t seed, int index) {
  // The generator's seed mixes the workload seed with the index, so image i depends only on those
  // two.
  SeededRandom random(seed * 0x100 + static_cast<uint64_t>(index) + 0x6e6e);
  NnImage image{kInputChannels, kInputSize, {}};
  image.values.resize(size_t(kInputChannels) * kInputSize * kInputSize);
  // Noise under a few rectangles of their own brightness in each channel.
  for (float& v : image.values)
    v = static_cast<float>(0.1 * random.Uniform());
  for (int c = 0; c < kInputChannels; ++c) {
    for (int shape = 0; shape < 6; ++shape) {
      const uint32_t x0 = random.Below(kInputSize), y0 = random.Below(kInputSize);
      // Below(64 - x0) puts x1 between x0 + 1 and 64, so each rectangle covers at least one pixel
      // and ends at the edge at most: x0 = 60 gives x1 in 61..64.
      const uint32_t x1 = x0 + 1 + random.Below(kInputSize - x0);
      const uint32_t y1 = y0 + 1 + random.Below(kInputSize - y0);
      const auto value = static_cast<float>(random.Uniform());
      for (uint32_t y = y0; y < y1; ++y) {
        for (uint32_t x = x0; x < x1; ++x)
          image.values[(size_t(c) * kInputSize + y) * kInputSize + x] += value;
      }
    }
  }
  return image;
}

std::string CompareScores(const std::vector<float>& scores, const std::vector<double>& reference) {
  if (scores.size() != reference.size()) {
    return std::to_string(scores.size()) + " scores, expected " + std::to_string(reference.size());
  }
  // The scale is at least 1, so the tolerance is never below 1e-3; a largest reference score of 25
  // allows 0.025 per class.
  double scale = 1;
  for (const double r : reference)
    scale = std::max(scale, std::abs(r));
  const double tolerance = kScoreTolerance * scale;
  char text[160];
  // The class first: it names the answer, where the reference's best is
  // clearly ahead of the class the scores put first.
  const size_t best = std::max_element(reference.begin(), reference.end()) - reference.begin();
  const size_t chosen = std::max_element(scores.begin(), scores.end()) - scores.begin();
  // A different top class is reported only when the reference puts its best more than twice the
  // tolerance ahead; near ties go on to the per-class check.
  if (chosen != best && reference[best] - reference[chosen] > 2 * tolerance) {
    std::snprintf(text, sizeof text, "class %zu scores highest (%.4f), expected class %zu (%.4f)",
                  chosen, double(scores[chosen]), best, reference[best]);
    return text;
  }
  for (size_t k = 0; k < scores.size(); ++k) {
    // Written as !(<=) so a NaN score fails the check.
    if (!(std::abs(scores[k] - reference[k]) <= tolerance)) {
      std::snprintf(text, sizeof text, "class %zu scores %.4f, expected %.4f (within %.4f)", k,
                    double(scores[k]), reference[k], tolerance);
      return text;
    }
  }
  // An empty string means every score passed.
  return "";
}

}  // namespace internal

namespace {

class NnWorkload final : public CheckedWorkload {
 public:
  // References for every image are worked out once here, in double, so a unit only runs the
  // single-precision path.
  explicit NnWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("nn")), net_(internal::ConvNet::Generate(seed)) {
    for (int i = 0; i < internal::kNnImages; ++i) {
      images_[i] = internal::NnInput(seed, i);
      expected_[i] = net_.InferReference(images_[i]);
    }
  }

  double RunUnit() override {
    const int index = next_;
    // Units cycle through the images in order, wrapping after the last.
    next_ = (next_ + 1) % internal::kNnImages;
    // buffers_ is reused, so after the first unit Infer only allocates the scores vector.
    std::vector<float> scores = net_.Infer(images_[index], buffers_);
    if (fault_) {
      // A hundredth of the largest score: ten times what the check allows.
      float largest = 1;
      for (const float score : scores)
        largest = std::max(largest, std::abs(score));
      scores[1] += 0.01f * largest;
    }
    const std::string error = internal::CompareScores(scores, expected_[index]);
    if (!error.empty())
      Note("image " + std::to_string(index) + ": " + error);
    // The amount is one image per unit, also when a note was added.
    return 1;
  }

 private:
  const bool fault_;
  const internal::ConvNet net_;
  internal::NnImage images_[internal::kNnImages];
  std::vector<double> expected_[internal::kNnImages];
  internal::ConvNet::Buffers buffers_;
  int next_ = 0;
};

}  // namespace

WorkloadDefinition NnWorkloadDefinition() {
  return {
      .name = "nn",
      .description = "single-precision inference of a small convolutional network",
      .unit = "images/s",
      .category = WorkloadCategory::kFloatingPoint,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 389.4,
      .reference_multi_throughput = 775.0,
      .create = MakeWorkload<NnWorkload>,
  };
}

}  // namespace pacemeter::benchmark
