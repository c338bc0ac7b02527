#pragma once
// Shared pieces of the content tests: temporary application folders, the frame driver, a
// bundle made in memory and an analytics recorder.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IAnalytics.h"
#include "core/resources/IContentConfig.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/ContentFolders.h"

namespace cv::test {

// Points the streaming-assets folder at the build's built-in bundles and the persistent
// folder at a fresh temporary folder, removed at the end.
class TemporaryFolders {
public:
    TemporaryFolders();
    ~TemporaryFolders();
    const std::string& Persistent() const { return _persistent; }

private:
    std::string _persistent;
};

// Runs frames (HTTP pump, then one engine frame of 20 ms) until `done` holds or `timeoutMs`
// of real time have passed.
bool RunFramesUntil(const std::function<bool()>& done, int timeoutMs = 10000, float frameSeconds = 0.02f);
void RunFrames(int count, float frameSeconds = 0.02f);

class RecordingAnalytics : public IAnalytics {
public:
    void SendError(const std::string& category, const std::string& message) override {
        Errors.push_back(category + ": " + message);
    }
    std::vector<std::string> Errors;
};

struct TestContentConfig : IContentConfig {
    std::string Cdn;
    std::string Pull;
    ModelMode Mode = ModelMode::Game;
    std::string CurrentCDN() const override { return Cdn; }
    std::string CdnPullUrl() const override { return Pull; }
    ModelMode ClientMode() const override { return Mode; }
};

std::string AsText(const std::vector<uint8_t>& bytes);
// A bundle of entries of zero bytes, of these sizes: small, however much it unpacks to.
std::vector<uint8_t> BundleOfZeros(const std::vector<uint64_t>& sizes);
std::vector<uint8_t> ReadBinaryFixture(const std::string& relativePath);

}  // namespace cv::test
