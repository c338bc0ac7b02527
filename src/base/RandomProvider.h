#pragma once
#include <cstdint>
#include <memory>

#include "base/IRandom.h"

namespace cv {

// One generator per thread, seeded from a process-wide seed that is incremented atomically,
// so two threads never share a seed. Tests install one source for every thread instead.
class RandomProvider {
public:
    // A shared handle: a source replaced on another thread lives on while a caller uses it.
    static std::shared_ptr<IRandom> GetThreadRandom();
    // Installs a source that every thread gets; null goes back to the per-thread generators.
    static void Install(std::shared_ptr<IRandom> source);
    // The shared seed as it stands.
    static int32_t CurrentSeed();
};

}  // namespace cv
