#pragma once
// Writes content bundles: from entries in memory (tests) or from a folder (the build makes
// the built-in bundles from assets/ this way).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cv {

class BundleWriter {
public:
    using Entries = std::map<std::string, std::vector<uint8_t>>;

    // Writes `entries` (path inside the bundle -> bytes) to `path`; false with `error` set
    // when the file cannot be written.
    static bool Write(const std::string& path, const Entries& entries, std::string* error = nullptr);
    // The bundle's bytes.
    static std::vector<uint8_t> ToBytes(const Entries& entries);
    // Every file below `folder`, named by its path relative to it with "/" separators.
    static Entries ReadFolder(const std::string& folder);

    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
};

}  // namespace cv
