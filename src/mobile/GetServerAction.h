#pragma once
// The shell's request for the client configuration ("client/config?format=json" under the
// API URL): the reply's text goes to `OnConfig`, and `OnDone` runs once after it, or after a
// failed request (logged as a warning) or one that could not be made (logged as an error).
#include <functional>
#include <string>

#include "app/actions/BaseAction.h"

namespace cv {

class GetServerAction final : public BaseAction {
public:
    GetServerAction(std::function<void(const std::string&)> onConfig, std::function<void()> onDone)
        : _onConfig(std::move(onConfig)), _onDone(std::move(onDone)) {}

    void Execute() override;

protected:
    void OnComplete(IWebClient& sender) override;
    void OnError(IWebClient& sender) override;

private:
    std::function<void(const std::string&)> _onConfig;
    std::function<void()> _onDone;
};

}  // namespace cv
