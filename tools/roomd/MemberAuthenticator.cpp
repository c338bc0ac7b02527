/*
 * Asks a web service over HTTP which user a session token belongs to, without making the caller
 * wait. Check starts a libcurl transfer on the shared multi handle, or queues a refusal at once;
 * Pump moves the transfers on and returns the outcomes gathered so far. Finish turns an ended
 * transfer into such an outcome and frees what it held. Transfers advance only inside Pump, so it
 * has to be called repeatedly.
 */
#include "MemberAuthenticator.h"

#include <nlohmann/json.hpp>

#include "platform/http/HttpWebClientFactory.h"

namespace cv::roomd {

namespace {
// A current-user answer is a small record; anything larger is not one.
constexpr size_t MaxAnswerBytes = 64 * 1024;
constexpr size_t MaxTokenBytes = 4096;
}  // namespace

// What one transfer needs until it ends. It lives on the heap because libcurl holds the address of
// Body, and it keeps Headers because libcurl does not copy that list.
struct MemberAuthenticator::Running {
    uint64_t Session = 0;
    std::string Body;
    bool TooLarge = false;
    curl_slist* Headers = nullptr;
};

namespace {
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // With 60000 bytes held, a further 6000 would pass 65536, so the whole piece is refused and
    // Finish reports a failed transfer.
    if (body->size() + bytes > MaxAnswerBytes) return 0;  // ends the transfer with an error
    body->append(data, bytes);
    return bytes;
}
}  // namespace

MemberAuthenticator::MemberAuthenticator(std::string url, uint32_t timeoutMs)
    : _url(std::move(url)), _timeoutMs(timeoutMs) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

MemberAuthenticator::~MemberAuthenticator() {
    // Checks still under way are dropped without an outcome. Their handles have to leave the multi
    // handle before it is cleaned up.
    for (auto& [easy, running] : _checks) {
        curl_multi_remove_handle(_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(running->Headers);
        delete running;
    }
    if (_multi) curl_multi_cleanup(_multi);
}

// The token is pasted into a Cookie header as it is, so spaces, line breaks and separators such as
// a semicolon are refused: they would end the value early. Reading the bytes as unsigned puts
// those from 0x80 up above the range.
bool MemberAuthenticator::UsableToken(const std::string& token) {
    if (token.empty() || token.size() > MaxTokenBytes) return false;
    for (unsigned char c : token)
        if (c < 0x21 || c > 0x7e || c == '"' || c == ',' || c == ';' || c == '\\') return false;
    return true;
}

std::optional<int32_t> MemberAuthenticator::UserIdOf(const std::string& body) {
    // With exceptions turned off, a body that does not parse yields a discarded value, which is no
    // object and ends in the next line.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    const auto authenticated = answer.find("IsAuthenticated");
    const auto id = answer.find("UserId");
    if (authenticated == answer.end() || !authenticated->is_boolean() || !authenticated->get<bool>()) return std::nullopt;
    if (id == answer.end() || !id->is_number_integer()) return std::nullopt;
    const auto value = id->get<int64_t>();
    if (value <= 0 || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

void MemberAuthenticator::Check(uint64_t session, const std::string& token) {
    CURL* easy = UsableToken(token) && _multi ? curl_easy_init() : nullptr;
    if (!easy) {
        // Even this refusal reaches the caller through the next Pump, like any other outcome.
        _done.push_back({session, std::nullopt, "no usable session token"});
        return;
    }
    auto* running = new Running();
    running->Session = session;
    const std::string cookie = "Cookie: " + HttpWebClientFactory::SessionTokenKey + "=" + token;
    running->Headers = curl_slist_append(nullptr, cookie.c_str());
    running->Headers = curl_slist_append(running->Headers, "Accept: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running->Headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so it ends as a status other than 200.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeoutMs));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running->Body);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, running);
    _checks[easy] = running;
    curl_multi_add_handle(_multi, easy);
}

void MemberAuthenticator::Finish(CURL* easy, CURLcode result) {
    auto it = _checks.find(easy);
    if (it == _checks.end()) return;
    Running* running = it->second;
    Outcome outcome;
    outcome.Session = running->Session;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        outcome.Reason = std::string("the web service could not be asked: ") + curl_easy_strerror(result);
    } else if (status != 200) {
        outcome.Reason = "the web service answered " + std::to_string(status);
    } else if (auto id = UserIdOf(running->Body)) {
        outcome.UserId = *id;
    } else {
        outcome.Reason = "the web service knows no user of that session";
    }
    _done.push_back(std::move(outcome));
    curl_multi_remove_handle(_multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(running->Headers);
    delete running;
    _checks.erase(it);
}

std::vector<MemberAuthenticator::Outcome> MemberAuthenticator::Pump() {
    if (!_checks.empty()) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        int left = 0;
        // Finish removes the handle, which invalidates the message, so both of its fields are read
        // before the call.
        while (CURLMsg* message = curl_multi_info_read(_multi, &left))
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
    std::vector<Outcome> done;
    // The swap empties the queue, so an outcome is handed out once.
    done.swap(_done);
    return done;
}

}  // namespace cv::roomd
