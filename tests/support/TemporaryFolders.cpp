/*
 * Gives each instance its own persistent folder, named by process id and a counter, so that
 * parallel test processes and several instances in one process stay apart.
 */
#include "support/TemporaryFolders.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/content/ContentFolders.h"

namespace cv::test {

TemporaryFolders::TemporaryFolders() {
    static std::atomic<int> serial{0};
    _persistent = (std::filesystem::temp_directory_path() /
                   ("cv-content-" + std::to_string(getpid()) + "-" + std::to_string(++serial)))
                      .string();
    std::filesystem::create_directories(_persistent);
    ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
    ContentFolders::SetPersistentDataPath(_persistent);
}

TemporaryFolders::~TemporaryFolders() {
    std::error_code error;
    // The overload with an error code reports a failed removal there, not by throwing out of the
    // destructor.
    std::filesystem::remove_all(_persistent, error);
}

}  // namespace cv::test
