#pragma once
#include <cstdint>

namespace cv {

// Download progress of a web request, filled by the transport that raises it.
struct ProgressEventArgs {
    // Bytes received so far.
    int64_t Loaded = 0;
    // Bytes expected in total; 0 while the size is not known.
    int64_t Total = 0;
};

}  // namespace cv
