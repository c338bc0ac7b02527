#pragma once
// The host application the client may run inside (a web page, a platform's native shell):
// calls by the host's fixed function names, without arguments and without awaiting an answer.
#include <string>

namespace cv {

class IHostApplication {
public:
    virtual ~IHostApplication() = default;
    virtual void Call(const std::string& function) = 0;

    static constexpr const char* ApplicationExit = "unityApplicationExit";
    static constexpr const char* AuthenticateUser = "AuthenticateUser";
    static constexpr const char* OpenLearnMoreUrl = "OpenLearnMoreUrl";
    static constexpr const char* OpenPoweredByUrl = "OpenPoweredByUrl";
};

}  // namespace cv
