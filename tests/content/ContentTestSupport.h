#pragma once
// Pieces of the content tests: a bundle made in memory, an analytics recorder and a content
// configuration; the application folders and the frame driver come from tests/support.
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IAnalytics.h"
#include "core/resources/IContentConfig.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/ContentFolders.h"
#include "support/Fixtures.h"
#include "support/FramePump.h"
#include "support/TemporaryFolders.h"

namespace cv::test {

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

}  // namespace cv::test
