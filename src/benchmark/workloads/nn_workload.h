// The "nn" workload: single-precision inference of a small convolutional
// network with generated weights, for the floating-point units, as image
// classifiers run it. The network takes a 3-channel 64 x 64 image through
// three blocks of a 3 x 3 convolution (16, 32 and 32 channels), ReLU and
// 2 x 2 max pooling, then a dense layer to 10 classes. One unit classifies
// one of 4 generated images: amount 1 image.
//
// Working set per thread: about 0.7 MiB (the first block's activations,
// the 4 images and 140 KiB of weights).
//
// When the workload is created, a plain implementation that accumulates in
// double precision computes every image's scores. Each unit's scores must
// lie within 1e-3 of those (relative to the largest), so the check holds
// whatever order of rounding a processor or compiler takes, and name the
// same class where the reference's best two are not that close:
//   "image 2: class 7 scores 1.2345, expected 1.2361 (within 0.0042)"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_NN_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_NN_WORKLOAD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition NnWorkloadDefinition();

namespace internal {

inline constexpr int kNnImages = 4;

// Channels of `size` x `size` values, channel after channel, row after row.
struct NnImage {
  int channels = 0;
  int size = 0;
  std::vector<float> values;
};

// A network of 3 x 3 convolutions (zero padding, stride 1), each followed
// by ReLU and 2 x 2 max pooling, then one dense layer.
struct ConvNet {
  struct Convolution {
    int inputs = 0, outputs = 0;  // channels
    std::vector<float> weights;   // [output][input][row][column]
    std::vector<float> bias;      // [output]
  };
  int input_channels = 0;
  int input_size = 0;  // divisible by 2 once per convolution
  std::vector<Convolution> convolutions;
  int classes = 0;
  std::vector<float> dense_weights;  // [class][flattened last block's output]
  std::vector<float> dense_bias;     // [class]

  // The network of the workload created with `seed`.
  [[nodiscard]] static ConvNet Generate(uint64_t seed);
  // The scores of each class, in single precision, the measured way;
  // `buffers` holds the activations, kept from one image to the next.
  struct Buffers {
    std::vector<float> planes, pooled;
  };
  [[nodiscard]] std::vector<float> Infer(const NnImage& image, Buffers& buffers) const;
  // The same, computed plainly, one output value at a time, in double
  // precision.
  [[nodiscard]] std::vector<double> InferReference(const NnImage& image) const;
};

// Image `index` of the workload created with `seed`.
[[nodiscard]] NnImage NnInput(uint64_t seed, int index);

// "" when `scores` agree with `reference` as the workload checks them;
// otherwise what differs.
[[nodiscard]] std::string CompareScores(const std::vector<float>& scores,
                                        const std::vector<double>& reference);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_NN_WORKLOAD_H_
