#pragma once
// The shell's game catalog, as far as content delivery needs it: where the downloaded copy of
// a remote file lives on the device.
#include <optional>
#include <string>

namespace cv {

class GameCatalogModel {
public:
    // The device file of `remoteUrl` below the persistent-data folder; none for a missing or
    // unparseable URL, and for one whose path would leave that folder (".." segments, their
    // percent-encoded forms, back-slashes).
    static std::optional<std::string> GetLocalPath(const std::optional<std::string>& remoteUrl);
};

}  // namespace cv
