/*
 * Maps relative paths to regular files below one root folder and reads them whole. Open must
 * succeed first, because Resolve compares against the canonical root it stores. Resolve checks the
 * path's text, then the real place it leads to, and Read opens only what Resolve found.
 */
#include "DataFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace cv::webd {

namespace fs = std::filesystem;

bool DataFolder::Open(const fs::path& root, std::string& reason) {
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec)) {
        reason = "the data folder '" + root.string() + "' is not a folder";
        return false;
    }
    _root = canonical;
    return true;
}

bool DataFolder::SafeSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
        if (c == '\0' || c == '\\' || c == '/') return false;
    return true;
}

DataFolder::Lookup DataFolder::Resolve(const std::string& relative) const {
    Lookup lookup;
    if (relative.empty() || relative.front() == '/') {
        lookup.Result = Outcome::Refused;
        return lookup;
    }
    fs::path candidate = _root;
    std::stringstream parts(relative);
    std::string segment;
    // An empty segment is refused, so "a//b" fails, but getline yields none after a final slash:
    // "a/b/" is looked up as "a/b".
    while (std::getline(parts, segment, '/')) {
        if (!SafeSegment(segment)) {
            lookup.Result = Outcome::Refused;
            return lookup;
        }
        candidate /= segment;
    }
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return lookup;
    // The real place of the file, after every link: it must still lie below the root.
    fs::path real = fs::canonical(candidate, ec);
    if (ec) return lookup;
    // Compared by whole path components: with the root /srv/data, /srv/data2/x differs at "data2"
    // and is refused, though its text begins with the root's.
    auto [rootEnd, realAt] = std::mismatch(_root.begin(), _root.end(), real.begin(), real.end());
    if (rootEnd != _root.end()) {
        lookup.Result = Outcome::Refused;
        return lookup;
    }
    if (!fs::is_regular_file(real, ec)) return lookup;
    lookup.Result = Outcome::Found;
    lookup.Path = real;
    return lookup;
}

std::optional<std::string> DataFolder::Read(const std::string& relative) const {
    Lookup lookup = Resolve(relative);
    if (lookup.Result != Outcome::Found) return std::nullopt;
    std::ifstream in(lookup.Path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace cv::webd
