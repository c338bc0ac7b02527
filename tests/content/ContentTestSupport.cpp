#include "content/ContentTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/runtime/Runtime.h"
#include "platform/http/HttpClient.h"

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
    std::filesystem::remove_all(_persistent, error);
}

bool RunFramesUntil(const std::function<bool()>& done, int timeoutMs, float frameSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(frameSeconds);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient::Instance().Wait(5);
    }
}

void RunFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(frameSeconds);
    }
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<uint8_t> ReadBinaryFixture(const std::string& relativePath) {
    std::ifstream in(std::string(CV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace cv::test
