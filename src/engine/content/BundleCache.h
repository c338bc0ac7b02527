#pragma once
// The versioned download cache of content bundles: a bundle downloaded for a URL and a
// version is kept in the persistent-data folder, and a later fetch of the same URL and
// version reads it from there without downloading. Only bytes that opened as a bundle are
// kept, so a failed or damaged download never poisons the cache.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cv {

class BundleCache {
public:
    // The cached bytes of that URL and version, or none.
    static std::optional<std::vector<uint8_t>> Lookup(const std::string& url, uint32_t version);
    // Keeps the bytes; a failure to write is logged and otherwise ignored.
    static void Store(const std::string& url, uint32_t version, const std::vector<uint8_t>& bytes);
    // The cache file of a URL and version (inside the persistent-data folder).
    static std::string PathOf(const std::string& url, uint32_t version);
};

}  // namespace cv
