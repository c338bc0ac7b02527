#pragma once
// The application's folders for a test: the streaming-assets folder at the build's built-in
// bundles and the persistent folder at a fresh temporary folder, removed at the end.
#include <string>

namespace cv::test {

class TemporaryFolders {
public:
    TemporaryFolders();
    ~TemporaryFolders();
    TemporaryFolders(const TemporaryFolders&) = delete;
    TemporaryFolders& operator=(const TemporaryFolders&) = delete;
    const std::string& Persistent() const { return _persistent; }

private:
    std::string _persistent;
};

}  // namespace cv::test
