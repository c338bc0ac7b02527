/*
 * Opens a zip archive from a file or from bytes and makes typed assets from its entries on demand.
 * Both ways of opening end in Open, which checks the entry count and the stated sizes, then
 * indexes the names. LoadAsset turns a name into an entry index with Find, unpacks it with
 * ReadEntry, decodes it with DecodeAsset and keeps the result under that index. A template being
 * decoded calls back into LoadAsset for its meshes and textures. Unload closes the archive, after
 * which loading and reading give nothing.
 */
#include "engine/content/ContentBundle.h"

#include <zip.h>

#include "base/CaseFolding.h"

#include "base/Log.h"
#include "engine/content/ImageDecoder.h"
#include "engine/content/PictureBudget.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjMeshReader.h"

namespace cv {
namespace {

std::string Extension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension, while
    // "ui/Logo.PNG" gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return ToLowerAscii(path.substr(dot));
}

std::string WithoutExtension(const std::string& path) {
    auto ext = Extension(path);
    // Lower-casing ASCII letters keeps the length, so the size of the extension fits the original
    // path too.
    return path.substr(0, path.size() - ext.size());
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

zip_t* Archive(void* handle) { return static_cast<zip_t*>(handle); }

// The asset type of an entry with that (lower-case) extension.
std::string_view TypeOf(const std::string& extension) {
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return Texture2D::StaticTypeName();
    if (extension == ".wav" || extension == ".ogg" || extension == ".mp3") return AudioClip::StaticTypeName();
    if (extension == ".template") return TemplateAsset::StaticTypeName();
    if (extension == ".obj") return Mesh::StaticTypeName();
    return TextAsset::StaticTypeName();
}

}  // namespace

ContentBundle::~ContentBundle() {
    if (_archive) zip_discard(Archive(_archive));
}

std::shared_ptr<ContentBundle> ContentBundle::OpenFromFile(const std::string& path, std::string* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // Start 0 and length -1 take the whole file. Open owns the source from here on, whether it
    // succeeds or fails.
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &zipError);
    if (!source) {
        // The message belongs to zipError, so it is copied out before zip_error_fini.
        if (error) *error = std::string("cannot read \"") + path + "\": " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    return Open(source, error);
}

std::shared_ptr<ContentBundle> ContentBundle::OpenFromBytes(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "no bundle data";
        return nullptr;
    }
    auto copy = std::vector<uint8_t>(bytes.begin(), bytes.end());
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer, which stays owned by the vector. If Open fails,
    // it has closed the archive before the vector goes out of scope.
    zip_source_t* source = zip_source_buffer_create(copy.data(), copy.size(), 0, &zipError);
    zip_error_fini(&zipError);
    if (!source) {
        if (error) *error = "cannot make a source of the bundle data";
        return nullptr;
    }
    auto bundle = Open(source, error);
    // The buffer source reads the copy in place, so the bundle keeps it (moving a vector
    // keeps its storage).
    if (bundle) bundle->_bytes = std::move(copy);
    return bundle;
}

std::shared_ptr<ContentBundle> ContentBundle::Open(void* handle, std::string* error) {
    auto* source = static_cast<zip_source_t*>(handle);
    zip_error_t zipError;
    zip_error_init(&zipError);
    // ZIP_CHECKCONS makes libzip run stricter consistency checks on the archive and refuse it when
    // they fail.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!archive) {
        if (error) *error = std::string("not a content bundle: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        // libzip takes the source over only when the open succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        return nullptr;
    }
    zip_error_fini(&zipError);
    // Made before the checks below, so that each early return closes the archive through the
    // destructor.
    std::shared_ptr<ContentBundle> bundle(new ContentBundle());
    bundle->_archive = archive;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // The sign is tested first, because a negative count would become a huge number in the cast.
    if (count < 0 || static_cast<uint64_t>(count) > MaxEntries) {
        if (error) *error = "the bundle lists too many entries";
        return nullptr;
    }
    // Sizes as the archive states them: an entry is read only up to its stated size.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry without a stated size is left out of the sum; ReadEntry refuses it later for
        // the same reason.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) continue;
        // Compared with what is left rather than by adding first, so a huge stated size cannot
        // wrap the sum. The total never passes the limit, so the subtraction cannot go below 0.
        // With 100 MiB counted, 28 MiB are left and an entry of 40 MiB is refused.
        if (stat.size > MaxTotalBytes - total) {
            if (error) *error = "the bundle's entries hold more than " + std::to_string(MaxTotalBytes) + " bytes together";
            return nullptr;
        }
        total += stat.size;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string name = raw ? raw : "";
        // Folders and unnamed entries are pushed too, so that a position in _names equals the
        // index in the archive; LoadAsset relies on this.
        bundle->_names.push_back(name);
        if (name.empty() || name.back() == '/') continue;
        auto index = static_cast<uint64_t>(i);
        // The first entry of a name wins, under every form of the name.
        for (const auto& key : {name, FileName(name), WithoutExtension(name), WithoutExtension(FileName(name))})
            bundle->_byName.emplace(key, index);
    }
    return bundle;
}

std::vector<std::string> ContentBundle::AssetNames() const {
    std::vector<std::string> out;
    for (const auto& name : _names)
        if (!name.empty() && name.back() != '/') out.push_back(name);
    return out;
}

std::optional<uint64_t> ContentBundle::Find(const std::string& name) const {
    auto it = _byName.find(name);
    if (it == _byName.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<uint8_t>> ContentBundle::ReadEntry(const std::string& name, std::string* error) {
    auto fail = [&](std::string text) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (!_archive) return fail("the bundle is unloaded");
    auto index = Find(name);
    if (!index) return fail("no entry \"" + name + "\"");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Archive(_archive), *index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return fail("entry \"" + name + "\" cannot be read");
    // Tested before the buffer is allocated, since the size is only what the archive claims.
    if (stat.size > MaxEntryBytes) return fail("entry \"" + name + "\" is too large");
    zip_file_t* file = zip_fopen_index(Archive(_archive), *index, 0);
    if (!file) return fail("entry \"" + name + "\" cannot be opened");
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    // An empty entry skips the read, as the data pointer of an empty vector may be null.
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // A short read counts as damage too, so callers never get a partly filled buffer.
    if (read < 0 || static_cast<uint64_t>(read) != stat.size) return fail("entry \"" + name + "\" is damaged");
    return bytes;
}

std::shared_ptr<Asset> ContentBundle::DecodeAsset(const std::string& entryPath, std::span<const uint8_t> bytes,
                                                  std::string* error, const TemplateAsset::AssetFinder& find) {
    const auto ext = Extension(entryPath);
    const auto type = TypeOf(ext);
    auto name = WithoutExtension(FileName(entryPath));
    if (type == Texture2D::StaticTypeName()) {
        // The extension alone picks the layout: PNG gets four channels and JPEG three, and Decode
        // is asked for the channel count of the texture.
        auto format = ext == ".png" ? TextureFormat::RGBA32 : TextureFormat::RGB24;
        auto texture = std::make_shared<Texture2D>(0, 0, format, true, name);
        // The header first: a picture too large, or beyond what the table's pictures have
        // left, is refused before it is decoded.
        std::string why;
        const auto info = ImageDecoder::ReadInfo(bytes, {}, &why);
        if (!info || !PictureBudget::Instance().Take(info->Pixels(), &why)) {
            if (error) *error = "\"" + entryPath + "\" is refused: " + why;
            return nullptr;
        }
        auto image = ImageDecoder::Decode(bytes, texture->Channels(), &why);
        if (!image || !texture->TakeImage(std::move(*image))) {
            // Take has already charged these pixels, so a picture that then fails to decode must
            // hand them back.
            PictureBudget::Instance().Give(info->Pixels());
            if (error) *error = "\"" + entryPath + "\" is not a valid image" + (why.empty() ? "" : ": " + why);
            return nullptr;
        }
        return texture;
    }
    // Audio bytes are kept as they came; nothing here checks that they can be played.
    if (type == AudioClip::StaticTypeName())
        return std::make_shared<AudioClip>(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    std::string text(bytes.begin(), bytes.end());
    if (type == TemplateAsset::StaticTypeName()) {
        std::string why;
        auto root = TemplateAsset::Parse(text, &why);
        // One asset that cannot be resolved refuses the whole template, so no template is returned
        // with gaps in it.
        if (root && find && !TemplateAsset::ResolveAssets(*root, find, &why)) root.reset();
        if (!root) {
            if (error) *error = "template \"" + entryPath + "\" refused: " + why;
            return nullptr;
        }
        return std::make_shared<TemplateAsset>(name, std::move(*root));
    }
    if (type == Mesh::StaticTypeName()) {
        std::string why;
        auto mesh = ObjMeshReader::Read(text, name, &why);
        if (!mesh && error) *error = "mesh \"" + entryPath + "\" refused: " + why;
        return mesh;
    }
    return std::make_shared<TextAsset>(name, std::move(text));
}

std::shared_ptr<Asset> ContentBundle::LoadAsset(const std::string& name) {
    if (!_archive) return nullptr;
    auto index = Find(name);
    if (!index) return nullptr;
    // Kept by index rather than by name, so "Logo" and "ui/Logo.png" share one asset when they
    // mean the same entry.
    if (auto it = _loaded.find(*index); it != _loaded.end()) return it->second;
    std::string error;
    auto bytes = ReadEntry(name, &error);
    // A template's meshes and textures come from this bundle, and only from entries of their
    // own kind, so a template never loads itself or another template.
    auto find = [this](const std::string& asset, std::string_view type) -> std::shared_ptr<Asset> {
        auto entry = Find(asset);
        // The type is checked from the extension before anything is loaded. As meshes and textures
        // name no further assets, the recursion ends after one step.
        if (!entry || TypeOf(Extension(_names[*entry])) != type) return nullptr;
        return LoadAsset(asset);
    };
    std::shared_ptr<Asset> asset;
    if (bytes) asset = DecodeAsset(_names[*index], *bytes, &error, find);
    if (!asset) {
        // A failed asset is not kept, so asking again tries again and logs again. An unknown name
        // or an unloaded bundle returned earlier without a line.
        Log::Error("Bundle asset \"{0}\" not loaded: {1}", name, error);
        return nullptr;
    }
    _loaded[*index] = asset;
    return asset;
}

void ContentBundle::Unload(bool unloadAllLoadedObjects) {
    // This includes the meshes and textures that templates pulled in, because those were loaded
    // through LoadAsset as well.
    if (unloadAllLoadedObjects)
        for (auto& [index, asset] : _loaded) asset->Destroy();
    _loaded.clear();
    // Closed before _bytes is freed, because an archive opened from bytes reads from that buffer.
    if (_archive) zip_discard(Archive(_archive));
    _archive = nullptr;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // _names and _byName stay, so AssetNames and Contains still answer after unloading.
    std::vector<uint8_t>().swap(_bytes);
}

}  // namespace cv
