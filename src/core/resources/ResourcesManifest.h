#pragma once
// The resources manifest: which content bundles exist, which asset files each holds, and
// whether a bundle loads at start-up or is persistent. Filled once at start-up from the
// built-in manifest bundle, then only read. A resource id is an asset file name without its
// extension. Main thread only.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/resources/BundleManifest.h"

namespace cv {

class ManifestException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourcesManifest {
public:
    // Adds one bundle per member of the JSON object, in order. A duplicate path throws
    // ManifestException; malformed text throws the JSON reader's error. Bundles added
    // before a failure stay.
    void Init(const std::string& manifestSource);
    void Add(std::shared_ptr<BundleManifest> bundle);
    // The bundle of that path; an unknown path throws ManifestException.
    std::shared_ptr<BundleManifest> Get(const std::string& bundleName) const;
    // The first bundle (manifest order, then content order) holding the id; null without.
    bool GetBundle(const std::string& resourceId, std::shared_ptr<BundleManifest>& bundle) const;
    // "path/file" of the first content file whose name begins with the id; throws without.
    std::string FindByName(const std::string& resourceId) const;
    std::vector<std::shared_ptr<BundleManifest>> LoadOnStart() const;
    std::vector<std::string> PresistentBundles() const;
    size_t Count() const { return _bundles.size(); }

    // The text before its last "."; the whole text when it has none.
    static std::string CropExtansion(const std::string& source);

private:
    std::vector<std::shared_ptr<BundleManifest>> _bundles;
};

}  // namespace cv
