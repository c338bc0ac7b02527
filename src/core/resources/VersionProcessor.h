#pragma once
// The versions file: for each file published on the content host, its current version.
// Get turns the plain URL of a listed file under the content base into its versioned URL
// (name.ext at version 12 becomes name.12.ext); every other URL comes back unchanged.
// Filled once at start-up. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace cv {

class IJsonConverter;

class VersionProcessorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ManifestVersionInfo {
    // Throws VersionProcessorException for a missing or empty version, and the number
    // reader's error for a version or checksum that is not an unsigned 32-bit number.
    ManifestVersionInfo(std::string path, const std::string* version, const std::string* crc);

    std::string Path;
    uint32_t Version = 0;
    uint32_t Crc = 0;
    std::string VersionPath() const;
};

class VersionProcessor {
public:
    explicit VersionProcessor(std::shared_ptr<IJsonConverter> jsonConvertor = nullptr);

    // Replaces the table by the entries of `source`; throws as ManifestVersionInfo does, or
    // the JSON reader's error. Entries read before a failure stay, `staticUrl` is kept.
    void Init(const std::string& source, const std::string& staticUrl);
    std::string Get(const std::string& noVersionUrl) const;
    bool Has(const std::string& noVersionUrl) const;
    size_t Count() const { return _versions ? _versions->size() : 0; }

    // A decimal unsigned 32-bit number; throws std::invalid_argument or std::out_of_range.
    static uint32_t ParseUInt32(const std::string& text);

private:
    std::string PathOf(const std::string& url) const;

    std::shared_ptr<IJsonConverter> _jsonConvertor;
    std::shared_ptr<std::map<std::string, ManifestVersionInfo>> _versions;
    std::string _staticUrl;
};

}  // namespace cv
