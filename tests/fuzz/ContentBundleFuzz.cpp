// Fuzz target of the content bundle reader: the input is a bundle as a download hands it over
// and, written as a file, as a bundle of the streaming-assets folder. Both ways open it or
// refuse it alike. Then every entry is loaded the way the start-up and the resource loader do:
// "metadata.json" read as the resources manifest and the files it lists, "manifest-bundled",
// and every other entry by its path. An entry loads as the kind its extension names or not at
// all; loading again gives the same asset; unloading with the assets destroys each of them.
#include <exception>
#include <map>
#include <vector>

#include "FuzzCheck.h"
#include "base/CaseFolding.h"
#include "core/resources/ResourcesManifest.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Mesh.h"

using namespace cv;

namespace {

std::string Extension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string_view KindOf(const std::string& path) {
    const std::string ext = ToLowerAscii(Extension(path));
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return Texture2D::StaticTypeName();
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") return AudioClip::StaticTypeName();
    if (ext == ".template") return TemplateAsset::StaticTypeName();
    if (ext == ".obj") return Mesh::StaticTypeName();
    return TextAsset::StaticTypeName();
}

// Whether `name` is one of the names an entry is loaded by: its path, its file name, or
// either without the extension.
bool NamesEntry(const std::string& name, const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const std::string& form : {path, file})
        if (name == form || name == form.substr(0, form.size() - Extension(form).size())) return true;
    return false;
}

// An entry's name may be the short form of an earlier entry's (the first entry of a name
// wins), so the asset is of the kind of some entry that name loads.
bool OfTheKindOfAnEntry(const Asset& asset, const std::string& name, const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (NamesEntry(name, path) && KindOf(path) == asset.TypeName()) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TemporaryFolder folder("bundle");
    const auto file = folder.Path / "bundle.unity3d";
    fuzz::WriteFile(file, {data, size});

    std::string error;
    const auto bundle = ContentBundle::OpenFromBytes({data, size}, &error);
    CV_FUZZ_CHECK(bundle || !error.empty(), "a refused bundle says why");
    std::string fileError;
    const auto fromFile = ContentBundle::OpenFromFile(file.string(), &fileError);
    CV_FUZZ_CHECK(fromFile || !fileError.empty(), "a refused bundle file says why");
    // An empty download is refused before the archive is read; an empty file is an empty archive.
    if (size > 0) CV_FUZZ_CHECK((bundle != nullptr) == (fromFile != nullptr), "bytes and file open alike");
    if (!bundle) return 0;
    const std::vector<std::string> names = bundle->AssetNames();
    if (fromFile) CV_FUZZ_CHECK(fromFile->AssetNames() == names, "bytes and file list the same entries");

    std::map<std::string, std::shared_ptr<Asset>> loaded;
    auto load = [&](const std::string& name) {
        auto asset = bundle->LoadAsset(name);
        CV_FUZZ_CHECK(bundle->LoadAsset(name) == asset, "loading again gives the same asset");
        if (asset) loaded[name] = asset;
        return asset;
    };

    if (auto metadata = std::dynamic_pointer_cast<TextAsset>(load("metadata.json"))) {
        ResourcesManifest manifest;
        try {
            manifest.Init(metadata->Text());
        } catch (const std::exception&) {
            // A manifest that does not read; the bundles read before the fault are loaded below.
        }
        for (const auto& listed : manifest.LoadOnStart())
            for (const auto& content : listed->Content()) load(ResourcesManifest::CropExtansion(content));
    }
    load("manifest-bundled");
    for (const auto& name : names) {
        CV_FUZZ_CHECK(bundle->Contains(name), "a listed entry is found by its path");
        const auto asset = load(name);
        if (asset) CV_FUZZ_CHECK(OfTheKindOfAnEntry(*asset, name, names), "an entry loads as the kind of its extension");
        std::string why;
        const auto bytes = bundle->ReadEntry(name, &why);
        CV_FUZZ_CHECK(bytes || !why.empty(), "an entry that is not read says why");
        if (bytes) CV_FUZZ_CHECK(bytes->size() <= ContentBundle::MaxEntryBytes, "no entry is read beyond the limit");
    }

    bundle->Unload(true);
    CV_FUZZ_CHECK(bundle->IsUnloaded(), "an unloaded bundle says so");
    for (const auto& [name, asset] : loaded) {
        CV_FUZZ_CHECK(asset->IsDestroyed(), "unloading with the assets destroys them");
        CV_FUZZ_CHECK(bundle->LoadAsset(name) == nullptr, "an unloaded bundle loads nothing");
    }
    return 0;
}
