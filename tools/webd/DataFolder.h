#pragma once
// The data folder webd serves from. Every file it reads goes through Resolve, which keeps the
// lookup inside the folder: no "." or ".." segment, no absolute path, no backslash or NUL, and
// a symbolic link that leads out of the folder is refused like a "..".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cv::webd {

class DataFolder {
public:
    enum class Outcome { Found, Missing, Refused };
    struct Lookup {
        Outcome Result = Outcome::Missing;
        std::filesystem::path Path;
    };

    // Fails (false, with a reason) when `root` is not a readable folder.
    bool Open(const std::filesystem::path& root, std::string& reason);
    const std::filesystem::path& Root() const { return _root; }

    // A regular file at `relative` (segments separated by '/').
    Lookup Resolve(const std::string& relative) const;
    // The text of the file at `relative`; nothing when it is missing or refused.
    std::optional<std::string> Read(const std::string& relative) const;

    // Whether one path segment may name a file or folder inside the data folder.
    static bool SafeSegment(const std::string& segment);

private:
    std::filesystem::path _root;
};

}  // namespace cv::webd
