#pragma once
// What one web request delivered to its completion and error handlers.
#include <atomic>
#include <memory>
#include <string>

#include "service/IWebClient.h"

namespace cv::test {

struct WebOutcome {
    std::atomic<int> Completed{0};
    std::atomic<int> Failed{0};
    int32_t Status = -1;
    WebError Error;
    std::string Text;
    bool Done() const { return Completed + Failed > 0; }
};

// Adds handlers to a request that record its outcome; the text of a completion is
// "<none>" when it has no text.
inline std::shared_ptr<WebOutcome> WatchOutcome(IWebClient& client) {
    auto outcome = std::make_shared<WebOutcome>();
    client.AddOnComplete([outcome](IWebClient& sender) {
        ++outcome->Completed;
        outcome->Status = sender.StatusCode();
        outcome->Text = sender.ResponseText().value_or("<none>");
    });
    client.AddOnError([outcome](IWebClient& sender) {
        ++outcome->Failed;
        outcome->Status = sender.StatusCode();
        outcome->Error = sender.Error();
    });
    return outcome;
}

}  // namespace cv::test
