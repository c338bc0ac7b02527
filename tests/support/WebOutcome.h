#pragma once
// What one web request delivered to its completion and error handlers.
#include <atomic>
#include <memory>
#include <string>

#include "service/web/IWebClient.h"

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

// Adds handlers that dispose the request from inside its own outcome; the count says how
// many of them ran.
inline std::shared_ptr<std::atomic<int>> DisposeOnOutcome(IWebClient& client) {
    auto handled = std::make_shared<std::atomic<int>>(0);
    auto disposeSelf = [handled](IWebClient& sender) {
        ++*handled;
        sender.Dispose();
    };
    client.AddOnComplete(disposeSelf);
    client.AddOnError(disposeSelf);
    return handled;
}

}  // namespace cv::test
