/*
 * Compares and shuffles id arrays passed by pointer, with null accepted as a value of its own.
 */
#include "model/ArrayExtensions.h"

#include <utility>

#include "base/RandomProvider.h"

namespace cv {

bool ArrayExtensions::ArraysEqual(const std::vector<int32_t>* a, const std::vector<int32_t>* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return *a == *b;
}

std::vector<int32_t>* ArrayExtensions::Shuffle(std::vector<int32_t>* array) {
    if (array == nullptr) return nullptr;
    auto random = RandomProvider::GetThreadRandom();
    auto& values = *array;
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        double r = random->NextDouble();
        // Picks among the n - i values not yet placed. With n = 5, i = 2 and r = 0.5, 1.5 is cut
        // to 1, so positions 2 and 3 swap.
        auto offset = static_cast<size_t>(r * static_cast<double>(n - i));
        // A source that breaks its [0, 1) contract must not index past the end.
        size_t j = i + offset;
        if (j >= n) j = n - 1;
        std::swap(values[i], values[j]);
    }
    return array;
}

}  // namespace cv
