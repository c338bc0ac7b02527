#pragma once
// The application's own folders: the read-only streaming-assets folder (the bundles and fonts
// that ship with the application, "StreamingAssets" beside the executable unless set) and
// the persistent-data folder (downloads, caches, saves).
// A path made from outside text (a URL, a "file://" address) is accepted only when it
// stays inside one of them.
#include <optional>
#include <string>
#include <string_view>

namespace cv {

class ContentFolders {
public:
    // Absolute folders, without a trailing "/".
    // The folder of the running executable (the working folder when it cannot be told).
    static std::string ApplicationFolder();
    static std::string StreamingAssetsPath();
    static std::string PersistentDataPath();
    static void SetStreamingAssetsPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    // The folder of the device copies of downloaded content: "persistant" (so spelled) in the
    // persistent-data folder.
    static std::string DownloadsPath() { return PersistentDataPath() + "/persistant"; }
    // "file://" + the streaming-assets folder: the base of built-in content URLs.
    static std::string StreamingAssetsUrl();

    // `relative` (percent-decoded, "/" or "\" separated) below `folder`, normalised; none
    // when it is empty, absolute, or any form of it leaves the folder.
    static std::optional<std::string> Confine(const std::string& folder, std::string_view relative);
    // The local file of a "file://" URL when it lies inside one of the application's
    // folders; none otherwise.
    static std::optional<std::string> LocalFileOf(std::string_view fileUrl);
    // The device file that holds the downloaded copy of a remote URL: the URL's path after
    // its host, without the query, below the downloads folder; none for an
    // unparseable URL or a path that would leave the folder. The download that writes the
    // file and every reader of it use this one function.
    static std::optional<std::string> LocalPathOfUrl(std::string_view remoteUrl);
    // Whether an absolute path lies inside (or is) `folder`, after normalisation.
    static bool IsInside(const std::string& path, const std::string& folder);

    static std::string PercentDecode(std::string_view text);
};

}  // namespace cv
