#pragma once
// The keys of the credential store and the masking of a login in log lines.
#include <string>

namespace cv {

struct Credentials {
    // The session token of the last log-in.
    static constexpr const char* Session = "Session";
    // The guest login registered for this device; its password derives from it, so it is a
    // credential too.
    static constexpr const char* DemoAccount = "DemoAccount";

    // A login as a log line may show it: its first two characters, then "***" (never its
    // length).
    static std::string Mask(const std::string& login) {
        return login.substr(0, login.size() > 4 ? 2 : 0) + "***";
    }
    // The password of a guest account: the service derives it from the login, and accepts the
    // login itself.
    static std::string GuestPassword(const std::string& login) { return login; }
};

}  // namespace cv
