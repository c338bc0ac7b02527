/*
 * Turns an analytics hit into a form-encoded body and posts it to the configured host. Initialize
 * has to come first, as it builds the address and keeps the settings from which the common
 * parameters of every body are filled. Failures at sending, in transport or by status end as
 * warnings in the log, without a retry.
 */
#include "platform/analytics/MeasurementProtocolClient.h"

#include <chrono>
#include <exception>

#include "base/Log.h"
#include "platform/http/HttpRequest.h"

namespace cv {
namespace {

constexpr auto kTimeout = std::chrono::seconds(15);

// Percent-encoding of a form value: everything but the unreserved characters.
void AppendEscaped(std::string& out, const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    // The bytes are taken as unsigned because a negative char would give a negative index into the
    // hex digits. Multi-byte characters are escaped byte by byte: a space becomes "%20", and the
    // UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
}

void AppendParameter(std::string& out, const std::string& name, const std::string& value) {
    if (!out.empty()) out.push_back('&');
    AppendEscaped(out, name);
    out.push_back('=');
    AppendEscaped(out, value);
}

}  // namespace

void MeasurementProtocolClient::Initialize(const AnalyticsClientSettings& settings) {
    _settings = settings;
    // Cleared first, so that unusable new settings do not leave an earlier address in place.
    _url.clear();
    if (settings.Host.empty() || settings.TrackingId.empty()) return;
    const std::string url = std::string(settings.UseHttps ? "https://" : "http://") + settings.Host + "/collect";
    try {
        // This request is never sent: it is created to find out whether the address is accepted,
        // and the address is stored after that succeeds.
        HttpRequest::Create(url, HttpMethod::Post);
        _url = url;
    } catch (const std::exception& error) {
        Log::Warn("Analytics: the host setting makes no address; nothing is sent", error);
    }
}

// The common parameters come first and the hit's own follow in their order, so a body runs
// "v=1&tid=...&t=event&ec=...".
std::string MeasurementProtocolClient::Body(const AnalyticsHit& hit) const {
    std::string body;
    AppendParameter(body, "v", "1");
    AppendParameter(body, "tid", _settings.TrackingId);
    AppendParameter(body, "cid", _settings.ClientId);
    if (!_settings.UserId.empty()) AppendParameter(body, "uid", _settings.UserId);
    AppendParameter(body, "an", _settings.AppName);
    AppendParameter(body, "av", _settings.AppVersion);
    AppendParameter(body, "t", hit.Type);
    for (const auto& [name, value] : hit.Parameters) AppendParameter(body, name, value);
    return body;
}

void MeasurementProtocolClient::Send(const AnalyticsHit& hit) {
    if (AnalyticsDisabled()) return;
    // Captures nothing, so the callback does not depend on this client still existing when the
    // answer arrives. A null response means that no answer came, and the exception, if there is
    // one, gives the reason.
    const auto delivered = [](HttpRequest& done, const std::shared_ptr<HttpResponse>& response) {
        if (!response)
            Log::Warn("Analytics: a hit was not delivered: {0}", done.Exception() ? done.Exception()->what() : "no answer");
        else if (response->StatusCode < 200 || response->StatusCode > 299)
            Log::Warn("Analytics: a hit was refused with status {0}", response->StatusCode);
    };
    auto request = HttpRequest::Create(_url, HttpMethod::Post, delivered);
    request->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    request->SetTimeout(kTimeout);
    const std::string body = Body(hit);
    request->SetRawData(std::vector<uint8_t>(body.begin(), body.end()));
    try {
        request->Send();
    } catch (const std::exception& error) {
        Log::Warn("Analytics: a hit could not be sent", error);
    }
}

}  // namespace cv
