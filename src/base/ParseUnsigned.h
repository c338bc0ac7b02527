#pragma once
// Reads a whole decimal text as an unsigned number no larger than `max`: the one rule of the
// servers' command lines, so "--port 70000", "--port -1" or "--port 8o" are refused alike.
#include <cerrno>
#include <cstdlib>

namespace cv {

inline bool ParseUnsigned(const char* text, unsigned long max, unsigned long& out) {
    if (!text || !*text || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > max) return false;
    out = v;
    return true;
}

}  // namespace cv
