/*
 * Wraps the ContentFolders path lookup with debug logging of its input and outcome.
 */
#include "mobile/GameCatalogModel.h"

#include "base/Log.h"
#include "engine/content/ContentFolders.h"

namespace cv {

std::optional<std::string> GameCatalogModel::GetLocalPath(const std::optional<std::string>& remoteUrl) {
    if (!remoteUrl) return std::nullopt;
    Log::Debug("GetLocalPath, source: " + *remoteUrl);
    auto path = ContentFolders::LocalPathOfUrl(*remoteUrl);
    // A URL that yields no local path is logged as empty text.
    Log::Debug("GetLocalPath, result: " + path.value_or(std::string()));
    return path;
}

}  // namespace cv
