/*
 * Decides where the application's files lie and turns URLs into paths below those folders. The two
 * folder paths are shared state behind folderMutex; each is worked out on first use unless a
 * setter came first. LocalPathOfUrl and LocalFileOf cut a URL down to a relative path and pass it
 * to Confine, which decodes it, joins it to the folder and lets IsInside judge the result. The
 * checks work on the text of the paths and do not need the file to exist.
 */
#include "engine/content/ContentFolders.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/HexDigit.h"

namespace cv {
namespace {

// Not recursive: a function that holds it must not call the path getters or setters.
// ApplicationFolder and DefaultPersistent run under it and take no lock.
std::mutex folderMutex;
std::string streamingAssets;
std::string persistentData;

std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // A lone "/" is kept, so the root folder does not turn into an empty path.
    return path;
}

std::string DefaultPersistent() {
    // A variable that is set but empty counts as unset, otherwise the folder would end up directly
    // below the root.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/corvana";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/corvana";
    return (std::filesystem::temp_directory_path() / "corvana").string();
}

}  // namespace

std::string ContentFolders::StreamingAssetsPath() {
    std::lock_guard lock(folderMutex);
    // Beside the executable, as the build lays it out, so a moved build still finds its own.
    if (streamingAssets.empty()) streamingAssets = ApplicationFolder() + "/StreamingAssets";
    return streamingAssets;
}

std::string ContentFolders::ApplicationFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // On Linux this link names the running executable; when it cannot be read, the current folder
    // stands in.
    if (!error && executable.has_parent_path()) return executable.parent_path().string();
    return std::filesystem::current_path(error).string();
}

std::string ContentFolders::PersistentDataPath() {
    std::lock_guard lock(folderMutex);
    if (persistentData.empty()) persistentData = DefaultPersistent();
    return persistentData;
}

void ContentFolders::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(folderMutex);
    // An empty path brings the default back, as the getter works it out again whenever the text is
    // empty.
    streamingAssets = Trimmed(std::move(path));
}

void ContentFolders::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(folderMutex);
    persistentData = Trimmed(std::move(path));
}

std::string ContentFolders::StreamingAssetsUrl() { return "file://" + StreamingAssetsPath(); }

std::string ContentFolders::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, the letter A. A cut-off "%4" or a "%zz" is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexDigit(text[i + 1]);
            int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool ContentFolders::IsInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    auto base = std::filesystem::path(folder).lexically_normal();
    auto full = std::filesystem::path(path).lexically_normal();
    // A relative path depends on the current folder, so it cannot be judged from its text and
    // counts as outside.
    if (!base.is_absolute() || !full.is_absolute()) return false;
    auto baseText = Trimmed(base.generic_string());
    auto fullText = Trimmed(full.generic_string());
    if (fullText == baseText) return true;
    // The character after the common part must be a slash: "/data/a" is inside "/data", but
    // "/database" is not. The root already ends in one, hence the first alternative.
    return fullText.size() > baseText.size() && fullText.compare(0, baseText.size(), baseText) == 0 &&
           (baseText.back() == '/' || fullText[baseText.size()] == '/');
}

std::optional<std::string> ContentFolders::Confine(const std::string& folder, std::string_view relative) {
    // Decoded until stable, so "%252e%252e" cannot come back as ".." after a second decode.
    std::string decoded(relative);
    // "%252e" becomes "%2e" in the first round and "." in the second; the third changes nothing
    // and ends the loop.
    for (int round = 0; round < 4; ++round) {
        auto next = PercentDecode(decoded);
        if (next == decoded) break;
        decoded = std::move(next);
    }
    // System calls end a path at a zero byte, so the file opened would differ from the path
    // checked here.
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    for (auto& c : decoded)
        if (c == '\\') c = '/';
    // Joining an absolute path would replace the folder altogether, so a leading slash is refused
    // after decoding.
    if (decoded.empty() || decoded.front() == '/') return std::nullopt;
    std::filesystem::path joined = std::filesystem::path(folder) / decoded;
    auto normal = joined.lexically_normal().generic_string();
    // The folder itself is refused as well: "a/.." normalises to it and names no file.
    if (!IsInside(normal, folder) || Trimmed(normal) == Trimmed(std::filesystem::path(folder).lexically_normal().generic_string()))
        return std::nullopt;
    return normal;
}

std::optional<std::string> ContentFolders::LocalPathOfUrl(std::string_view remoteUrl) {
    auto scheme = remoteUrl.find("://");
    if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
    for (size_t i = 0; i < scheme; ++i)
        if (!std::isalpha(static_cast<unsigned char>(remoteUrl[i]))) return std::nullopt;
    auto hostStart = scheme + 3;
    auto hostEnd = remoteUrl.find('/', hostStart);
    // Both a host and a slash after it are needed, since the path after that slash is what gets
    // mapped.
    if (hostEnd == std::string_view::npos || hostEnd == hostStart) return std::nullopt;
    auto rest = remoteUrl.substr(hostEnd + 1);
    // Cut before decoding, so an encoded "%3F" stays part of the file name. The host is dropped: a
    // path of "/a/b.png?v=2" becomes a/b.png below DownloadsPath.
    if (auto query = rest.find('?'); query != std::string_view::npos) rest = rest.substr(0, query);
    return Confine(DownloadsPath(), rest);
}

std::optional<std::string> ContentFolders::LocalFileOf(std::string_view fileUrl) {
    constexpr std::string_view scheme = "file://";
    if (fileUrl.size() < scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(fileUrl[i])) != scheme[i]) return std::nullopt;
    auto rest = fileUrl.substr(scheme.size());
    auto query = rest.find_first_of("?#");
    if (query != std::string_view::npos) rest = rest.substr(0, query);
    // "file://localhost/x" and "file:///x" both name "/x".
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with("/")) return std::nullopt;
    for (const auto& folder : {StreamingAssetsPath(), PersistentDataPath()}) {
        auto base = std::filesystem::path(folder).lexically_normal().generic_string();
        auto relative = std::string(rest);
        auto decoded = PercentDecode(relative);
        for (auto& c : decoded)
            if (c == '\\') c = '/';
        // With the folder "/data", "/data/a%20b.txt" decodes to "/data/a b.txt", and Confine gets
        // "a b.txt". The added slash keeps "/database" from matching. Confine checks the rest
        // again, because ".." parts can still lead out of the folder.
        if (decoded.starts_with(Trimmed(base) + "/")) {
            if (auto inside = Confine(folder, decoded.substr(Trimmed(base).size() + 1))) return inside;
        }
    }
    return std::nullopt;
}

}  // namespace cv

