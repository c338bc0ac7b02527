#pragma once
// A content bundle: our own data-only format, a zip archive holding assets by name. The
// kind of an asset follows its file extension: ".png", ".jpg" and ".jpeg" are textures,
// ".wav", ".ogg" and ".mp3" audio clips, ".obj" meshes (OBJ models), ".template" object
// templates, everything else text. The meshes and textures a template names come from
// its bundle; a template naming one the bundle cannot give is refused. Assets are loaded by name: the entry's path, its file name, or either without the
// extension. Nothing in a bundle is ever run as code; a bundle comes from outside, so every
// entry's size is checked before it is read, and a bundle whose entries together would hold
// more than MaxTotalBytes once loaded is refused when it is opened. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateAsset.h"

namespace cv {

class ContentBundle : public std::enable_shared_from_this<ContentBundle> {
public:
    // The largest entry a bundle may hold, unpacked.
    static constexpr uint64_t MaxEntryBytes = uint64_t{64} << 20;
    // What all entries of a bundle may hold together, unpacked: a few hundred kilobytes of
    // zip can unpack to gigabytes.
    static constexpr uint64_t MaxTotalBytes = uint64_t{128} << 20;
    static constexpr uint64_t MaxEntries = 65536;

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    // Opens a bundle file; none, with `error` set, when it cannot be read or is no bundle.
    static std::shared_ptr<ContentBundle> OpenFromFile(const std::string& path, std::string* error = nullptr);
    // Opens a bundle from downloaded bytes (copied).
    static std::shared_ptr<ContentBundle> OpenFromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Entry paths in archive order.
    std::vector<std::string> AssetNames() const;
    bool Contains(const std::string& name) const { return Find(name).has_value(); }

    // The asset of that name, or none (an unknown name, a damaged entry, an unloaded bundle).
    // Loading the same name twice gives the same asset.
    std::shared_ptr<Asset> LoadAsset(const std::string& name);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }

    // Closes the bundle; with `unloadAllLoadedObjects` the assets loaded from it are
    // destroyed too, otherwise they stay alive with their holders.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _archive == nullptr; }

    // The raw bytes of an entry, for tools and tests; none when absent or too large.
    std::optional<std::vector<uint8_t>> ReadEntry(const std::string& name, std::string* error = nullptr);

    // Makes the asset of an entry from its bytes; none (with `error`) when they do not
    // decode. A template's assets are looked up with `find`; without one they stay
    // unresolved. Exposed so the decoding of every kind can be fed directly.
    static std::shared_ptr<Asset> DecodeAsset(const std::string& entryPath, std::span<const uint8_t> bytes,
                                              std::string* error = nullptr,
                                              const TemplateAsset::AssetFinder& find = {});

private:
    ContentBundle() = default;
    static std::shared_ptr<ContentBundle> Open(void* source, std::string* error);
    std::optional<uint64_t> Find(const std::string& name) const;

    void* _archive = nullptr;
    std::vector<uint8_t> _bytes;
    std::vector<std::string> _names;
    std::map<std::string, uint64_t> _byName;
    std::map<uint64_t, std::shared_ptr<Asset>> _loaded;
};

}  // namespace cv
