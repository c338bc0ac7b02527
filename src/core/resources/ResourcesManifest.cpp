/*
 * Turns the manifest's JSON into a flat list of bundles and answers lookups by scanning it from
 * the front, so the first match wins. A wrongly shaped bundle throws, while a missing or
 * non-boolean setting falls back to its default. Init adds to what is there, so reading the same
 * bundles twice throws on the first repeated path.
 */
#include "core/resources/ResourcesManifest.h"

#include "base/CaseFolding.h"
#include "base/Format.h"
#include "service/json/JsonRecord.h"

namespace cv {
namespace {

using Json = JsonValue;

// Member names of the records match without regard to case, as every JSON read here does.
const Json* Member(const Json& object, std::string_view key) {
    // The returned pointer looks into the object and is valid only while that object lives.
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), key)) return &it.value();
    return nullptr;
}

bool Flag(const Json* settings, std::string_view key, bool fallback) {
    const Json* value = settings ? Member(*settings, key) : nullptr;
    // Only a real JSON boolean counts: the text "true" or the number 1 gives the fallback, without
    // an error.
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

BundleData ReadBundle(const std::string& path, const Json& value) {
    BundleData data;
    if (value.is_null()) return data;
    if (!value.is_object()) throw ManifestException(Format("Bundle \"{0}\" is not an object.", path));
    if (const Json* content = Member(value, "Content"); content && !content->is_null()) {
        if (!content->is_array()) throw ManifestException(Format("Content of bundle \"{0}\" is not a list.", path));
        for (const auto& file : *content) {
            if (!file.is_string()) throw ManifestException(Format("Content of bundle \"{0}\" holds a non-text entry.", path));
            data.Content.push_back(file.get<std::string>());
        }
    }
    const Json* settings = Member(value, "Settings");
    // A bundle object without settings loads at start and is not persistent.
    data.LoadOnStart = Flag(settings, "LoadOnStart", true);
    data.Persistent = Flag(settings, "Persistent", false);
    return data;
}

}  // namespace

std::string ResourcesManifest::CropExtansion(const std::string& source) {
    // Only the last dot counts and folders stay: "ui/hero.idle.png" gives "ui/hero.idle".
    auto dot = source.rfind('.');
    return dot == std::string::npos ? source : source.substr(0, dot);
}

void ResourcesManifest::Init(const std::string& manifestSource) {
    Json root;
    json::ParseText(manifestSource, root, "The resources manifest is refused: ");
    if (!root.is_object()) throw ManifestException("The resources manifest is not a JSON object.");
    for (auto it = root.begin(); it != root.end(); ++it)
        Add(std::make_shared<BundleManifest>(it.key(), ReadBundle(it.key(), it.value())));
}

void ResourcesManifest::Add(std::shared_ptr<BundleManifest> bundle) {
    if (!bundle) return;
    // Checked before the insert, so a refused bundle leaves the list unchanged. Paths are compared
    // with regard to case, unlike the member names.
    for (const auto& existing : _bundles)
        if (existing->BundlePath() == bundle->BundlePath())
            throw ManifestException(Format("Bundle with name: \"{0}\" already exists.", bundle->BundlePath()));
    _bundles.push_back(std::move(bundle));
}

std::shared_ptr<BundleManifest> ResourcesManifest::Get(const std::string& bundleName) const {
    for (const auto& bundle : _bundles)
        if (bundle->BundlePath() == bundleName) return bundle;
    throw ManifestException(Format("Undefined bundle name: \"{0}\".", bundleName));
}

bool ResourcesManifest::GetBundle(const std::string& resourceId, std::shared_ptr<BundleManifest>& bundle) const {
    for (const auto& candidate : _bundles)
        for (const auto& file : candidate->Content())
            if (CropExtansion(file) == resourceId) {
                bundle = candidate;
                return true;
            }
    bundle = nullptr;
    return false;
}

std::string ResourcesManifest::FindByName(const std::string& resourceId) const {
    for (const auto& bundle : _bundles)
        for (const auto& file : bundle->Content())
            if (file.starts_with(resourceId)) return bundle->BundlePath() + "/" + file;
    throw ManifestException(Format("Undefined resourceId: \"{0}\".", resourceId));
}

std::vector<std::shared_ptr<BundleManifest>> ResourcesManifest::LoadOnStart() const {
    std::vector<std::shared_ptr<BundleManifest>> out;
    for (const auto& bundle : _bundles)
        if (bundle->Settings().LoadOnStart()) out.push_back(bundle);
    return out;
}

std::vector<std::string> ResourcesManifest::PresistentBundles() const {
    std::vector<std::string> out;
    for (const auto& bundle : _bundles)
        if (bundle->Settings().Persistent()) out.push_back(bundle->BundlePath());
    return out;
}

}  // namespace cv
