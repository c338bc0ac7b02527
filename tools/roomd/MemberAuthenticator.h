#pragma once
// Asks the web service who a room member is: its current-user call, with the member's session
// token as the session cookie. The serving loop starts a check and takes finished ones from
// Pump(); nothing blocks it (libcurl's multi interface), and every check ends within its
// time-out. The token is never logged.
//
//   MemberAuthenticator auth("http://127.0.0.1:8080/api/security/currentuser", 5000);
//   auth.Check(session, token);
//   for (const auto& outcome : auth.Pump()) ...   // outcome.UserId, or outcome.Reason
#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cv::roomd {

class MemberAuthenticator {
public:
    struct Outcome {
        uint64_t Session = 0;
        // The web service's user id for the token; none when the token was refused.
        std::optional<int32_t> UserId;
        std::string Reason;  // why it was refused (names no token)
    };

    MemberAuthenticator(std::string url, uint32_t timeoutMs);
    ~MemberAuthenticator();
    MemberAuthenticator(const MemberAuthenticator&) = delete;
    MemberAuthenticator& operator=(const MemberAuthenticator&) = delete;

    const std::string& Url() const { return _url; }
    // Starts the check of one member's token; an unusable token is refused at the next Pump.
    void Check(uint64_t session, const std::string& token);
    // Drives the checks in flight and returns those that finished.
    std::vector<Outcome> Pump();
    bool Busy() const { return !_checks.empty() || !_done.empty(); }

    // Whether a token can travel as a cookie value at all (no separators, no control bytes).
    static bool UsableToken(const std::string& token);
    // Reads the web service's answer: the user id of an authenticated session, or none.
    static std::optional<int32_t> UserIdOf(const std::string& body);

private:
    struct Running;
    void Finish(CURL* easy, CURLcode result);

    std::string _url;
    uint32_t _timeoutMs;
    CURLM* _multi = nullptr;
    std::map<CURL*, Running*> _checks;
    std::vector<Outcome> _done;
};

}  // namespace cv::roomd
