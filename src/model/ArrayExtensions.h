#pragma once
#include <cstdint>
#include <vector>

namespace cv {

// Helpers over id arrays.
class ArrayExtensions {
public:
    // True when both are the same array or both are null; false when exactly one is null or
    // the lengths differ; otherwise true exactly when every position holds the same value.
    static bool ArraysEqual(const std::vector<int32_t>* a, const std::vector<int32_t>* b);
    static bool ArraysEqual(const std::vector<int32_t>& a, const std::vector<int32_t>& b) { return ArraysEqual(&a, &b); }

    // Shuffles the array in place (a forward Fisher-Yates shuffle drawing from the calling
    // thread's generator) and returns it; null for null.
    static std::vector<int32_t>* Shuffle(std::vector<int32_t>* array);
    static std::vector<int32_t>& Shuffle(std::vector<int32_t>& array) { return *Shuffle(&array); }
};

}  // namespace cv
