/*
 * Reads the versions file into a table keyed by path and uses it to put version numbers into URLs.
 * Init must run first; until then Has finds nothing and Get returns its input. A lookup strips the
 * content base from the URL to get the key, and Get then joins the base and the versioned path
 * again.
 */
#include "core/resources/VersionProcessor.h"

#include <nlohmann/json.hpp>

#include "base/CaseFolding.h"
#include "base/Format.h"
#include "model/Config.h"
#include "service/json/IJsonConverter.h"

namespace cv {
namespace {

// The first member whose name matches in any letter case decides. An unsigned number becomes text,
// so 12 and "12" both end in ParseUInt32; null counts as missing, and a negative or fractional
// number throws.
std::optional<std::string> TextMember(const JsonValue& record, std::string_view key) {
    if (!record.is_object()) return std::nullopt;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!EqualsIgnoreCase(it.key(), key)) continue;
        if (it.value().is_string()) return it.value().get<std::string>();
        if (it.value().is_number_unsigned()) return std::to_string(it.value().get<uint64_t>());
        if (it.value().is_null()) return std::nullopt;
        throw std::invalid_argument(Format("\"{0}\" is not a text", key));
    }
    return std::nullopt;
}

}  // namespace

uint32_t VersionProcessor::ParseUInt32(const std::string& text) {
    if (text.empty()) throw std::invalid_argument("Input string was not in a correct format.");
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw std::invalid_argument("Input string was not in a correct format.");
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checked after each digit, so the value is below 2^32 before the next multiplication and
        // the 64-bit sum cannot wrap.
        if (value > 0xFFFFFFFFull) throw std::out_of_range("Value was either too large or too small for a UInt32.");
    }
    return static_cast<uint32_t>(value);
}

ManifestVersionInfo::ManifestVersionInfo(std::string path, const std::string* version, const std::string* crc)
    : Path(std::move(path)) {
    if (!version || version->empty())
        throw VersionProcessorException(Format("Missed required property \"version\" at item: \"{0}\".", Path));
    Version = VersionProcessor::ParseUInt32(*version);
    if (crc && !crc->empty()) Crc = VersionProcessor::ParseUInt32(*crc);
}

std::string ManifestVersionInfo::VersionPath() const {
    auto dot = Path.rfind('.');
    // A path without any dot gets the version at its end: never insert at "not found".
    if (dot == std::string::npos) return Path + "." + std::to_string(Version);
    // The version goes before the last dot only: "ui/a.b.png" at version 12 becomes
    // "ui/a.b.12.png".
    return Path.substr(0, dot) + "." + std::to_string(Version) + Path.substr(dot);
}

VersionProcessor::VersionProcessor(std::shared_ptr<IJsonConverter> jsonConvertor)
    : _jsonConvertor(std::move(jsonConvertor)) {}

void VersionProcessor::Init(const std::string& source, const std::string& staticUrl) {
    _versions = std::make_shared<std::map<std::string, ManifestVersionInfo>>();
    _staticUrl = staticUrl;
    auto converter = _jsonConvertor ? _jsonConvertor : Config::Instance().JsonConverter();
    JsonValue root;
    // Source that does not parse leaves the new table empty, so Get returns each URL as it came.
    if (!converter || !converter->Parse(source, root)) return;
    if (!root.is_object()) throw VersionProcessorException("The versions file is not a JSON object.");
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto version = TextMember(it.value(), "version");
        auto crc = TextMember(it.value(), "crc");
        ManifestVersionInfo info(it.key(), version ? &*version : nullptr, crc ? &*crc : nullptr);
        _versions->insert_or_assign(it.key(), std::move(info));
    }
}

std::string VersionProcessor::PathOf(const std::string& url) const {
    std::string path = url;
    // Removes the base wherever it occurs, not only at the front. The base must not be empty: an
    // empty text is found at the same place for ever, so both callers rule that out first.
    for (auto at = path.find(_staticUrl); at != std::string::npos; at = path.find(_staticUrl, at))
        path.erase(at, _staticUrl.size());
    return path;
}

bool VersionProcessor::Has(const std::string& noVersionUrl) const {
    // With an empty base the URL itself is the key, so Has can be true where Get still returns the
    // URL unchanged.
    return _versions && _versions->contains(_staticUrl.empty() ? noVersionUrl : PathOf(noVersionUrl));
}

std::string VersionProcessor::Get(const std::string& noVersionUrl) const {
    if (_staticUrl.empty() || !_versions) return noVersionUrl;
    auto it = _versions->find(PathOf(noVersionUrl));
    if (it == _versions->end()) return noVersionUrl;
    return _staticUrl + it->second.VersionPath();
}

}  // namespace cv
