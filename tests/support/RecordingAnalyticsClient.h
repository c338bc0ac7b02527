#pragma once
// A web-analytics client that keeps each hit as one line instead of sending it:
// "event ec=Game ea=Voice el=Chess ni=1".
#include <string>
#include <vector>

#include "platform/analytics/IAnalyticsClient.h"

namespace cv::test {

class RecordingAnalyticsClient : public IAnalyticsClient {
public:
    void Initialize(const AnalyticsClientSettings& settings) override {
        Settings = settings;
        ++Initializations;
    }
    bool AnalyticsDisabled() const override { return Disabled; }
    void Send(const AnalyticsHit& hit) override {
        std::string line = hit.Type;
        for (const auto& [name, value] : hit.Parameters) line += " " + name + "=" + value;
        Hits.push_back(line);
    }
    // The hits since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Hits);
        return taken;
    }

    AnalyticsClientSettings Settings;
    int Initializations = 0;
    bool Disabled = false;
    std::vector<std::string> Hits;
};

}  // namespace cv::test
