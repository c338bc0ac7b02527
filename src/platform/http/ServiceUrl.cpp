/*
 * Takes addresses apart with libcurl's URL parser and compares them by their parts. Parse is the
 * base: SameOrigin compares two of its results, and IsServiceOrigin uses that to test an address
 * against the configured ones. HasServicePath searches the plain text instead.
 */
#include "platform/http/ServiceUrl.h"

#include <curl/curl.h>

#include <string_view>

#include "base/CaseFolding.h"
#include "model/Config.h"

namespace cv {
namespace {
// A part the address lacks, such as a query, comes back as empty text. libcurl allocates the
// value, so it is copied and then released with curl_free.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}
}  // namespace

std::optional<UrlParts> ServiceUrl::Parse(const std::string& url) {
    if (url.empty()) return std::nullopt;
    CURLU* handle = curl_url();
    if (!handle) return std::nullopt;
    std::optional<UrlParts> result;
    // With no flags set libcurl guesses no scheme, so an address like "host/path" is refused.
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        UrlParts parts;
        parts.Scheme = ToLowerAscii(Part(handle, CURLUPART_SCHEME));
        parts.Host = ToLowerAscii(Part(handle, CURLUPART_HOST));
        // The flag fills in the scheme's port: an https address without one gives 443 and so
        // matches one that spells out 443.
        std::string port = Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        parts.Path = Part(handle, CURLUPART_PATH);
        parts.Query = Part(handle, CURLUPART_QUERY);
        if ((parts.Scheme == "http" || parts.Scheme == "https") && !parts.Host.empty() && !port.empty()) {
            parts.Port = std::atoi(port.c_str());
            result = std::move(parts);
        }
    }
    curl_url_cleanup(handle);
    return result;
}

bool ServiceUrl::SameOrigin(const std::string& a, const std::string& b) {
    auto x = Parse(a);
    auto y = Parse(b);
    // Two addresses that cannot be parsed do not match, even when their texts are equal.
    return x && y && x->Scheme == y->Scheme && x->Host == y->Host && x->Port == y->Port;
}

std::string ServiceUrl::AbsolutePath(const std::string& url) {
    auto parts = Parse(url);
    return parts ? parts->Path : std::string();
}

bool ServiceUrl::HasServicePath(const std::string& url) {
    // Lowering lets "/API/" match; the closing slash is required, so an address ending in "/api"
    // does not.
    std::string lower = ToLowerAscii(url);
    return lower.find("/api/") != std::string::npos || lower.find("/playground/") != std::string::npos ||
           lower.find("/rooms/") != std::string::npos;
}

bool ServiceUrl::IsServiceOrigin(const std::string& url) {
    const auto& config = Config::Instance();
    for (const std::string& base : {config.ApiUrl(), config.ContentUrl()})
        if (!base.empty() && SameOrigin(base, url)) return true;
    return false;
}

}  // namespace cv
