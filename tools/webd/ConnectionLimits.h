#pragma once
// How webd serves its connections (HttpServer): the workers, how long a request may take to
// arrive, and how many connections and head bytes it holds.
#include <chrono>
#include <cstddef>

namespace cv::webd {

struct ConnectionLimits {
    size_t Workers = 8;
    // A request's head must be whole within this time of the connection's start or its
    // previous answer, and its body within this time of the head.
    std::chrono::milliseconds RequestTimeout{5000};
    std::chrono::milliseconds WriteTimeout{5000};
    // Open connections at most; one past it is closed at once, with a logged reason.
    size_t MaxConnections = 512;
    size_t MaxHeadBytes = 64 * 1024;
};

}  // namespace cv::webd
