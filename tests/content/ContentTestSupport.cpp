#include "content/ContentTestSupport.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

std::vector<uint8_t> BundleOfZeros(const std::vector<uint64_t>& sizes) {
    // Every entry reads from the one buffer of zeros.
    const std::vector<uint8_t> zeros(sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end()), 0);
    static std::atomic<int> serial{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("cv-zeros-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".zip");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("cannot make " + path.string());
    for (size_t i = 0; i < sizes.size(); ++i) {
        zip_source_t* source = zip_source_buffer(archive, zeros.data(), sizes[i], 0);
        if (!source || zip_file_add(archive, ("zeros-" + std::to_string(i) + ".txt").c_str(), source, 0) < 0)
            throw std::runtime_error(std::string("cannot add an entry: ") + zip_strerror(archive));
    }
    if (zip_close(archive) != 0) throw std::runtime_error(std::string("cannot write: ") + zip_strerror(archive));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

std::vector<uint8_t> ReadBinaryFixture(const std::string& relativePath) {
    std::ifstream in(std::string(CV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace cv::test
