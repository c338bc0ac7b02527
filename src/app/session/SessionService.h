#pragma once
// Carries the outcome of reading the signed-in user (or of signing in) to whoever waits.
#include <exception>
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class OnLoginSuccessSignal : public Signal<> {};
class OnLoginFailSignal : public Signal<std::shared_ptr<const std::exception>> {};

class SessionService {
public:
    std::shared_ptr<OnLoginSuccessSignal> OnLoginSuccess = std::make_shared<OnLoginSuccessSignal>();
    std::shared_ptr<OnLoginFailSignal> OnLoginFail = std::make_shared<OnLoginFailSignal>();
};

}  // namespace cv
