/*
 * Keeps bundle bytes on disk, in a file for each pair of URL and version. Lookup and Store get the
 * same path from PathOf, so no index is needed; a new version misses the old file, which stays
 * where it is. A file that cannot be opened is a plain miss, and a failed write is logged without
 * telling the caller.
 */
#include "engine/content/BundleCache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Log.h"
#include "engine/content/ContentFolders.h"

namespace cv {
namespace {

// FNV-1a: the cache file name must be the same in every run.
uint64_t Hash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string BundleCache::PathOf(const std::string& url, uint32_t version) {
    char name[64];
    // Hashing keeps slashes and other URL characters out of the name. At most 16 + 1 + 10 + 8 = 35
    // characters are written, so the buffer holds them.
    std::snprintf(name, sizeof name, "%016llx.%u.unity3d", static_cast<unsigned long long>(Hash(url)), version);
    return ContentFolders::PersistentDataPath() + "/BundleCache/" + name;
}

std::optional<std::vector<uint8_t>> BundleCache::Lookup(const std::string& url, uint32_t version) {
    std::ifstream in(PathOf(url, version), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file counts as a miss.
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

void BundleCache::Store(const std::string& url, uint32_t version, const std::vector<uint8_t>& bytes) {
    auto path = PathOf(url, version);
    std::error_code error;
    // A failure here is not checked; a missing folder shows up as the failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Written beside and renamed over, so a reader never sees half a file.
    auto temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Log::Error("Bundle cache: cannot write {0}", temporary);
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) Log::Error("Bundle cache: cannot keep {0}: {1}", path, error.message());
}

}  // namespace cv
