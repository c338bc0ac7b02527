// Fuzz target of the resources manifest reader: the input is the manifest text a content
// host or the built-in bundle hands the start-up. Text that is not a manifest fails with an
// exception and nothing else; what was read answers every look-up without failing outside
// its documented exceptions.
#include <stdexcept>

#include "FuzzCheck.h"
#include "core/resources/ResourcesManifest.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourcesManifest manifest;
    try {
        manifest.Init(std::string(fuzz::Text({data, size})));
    } catch (const std::exception&) {
        // Malformed text or a duplicate path; the bundles read before it stay and are used below.
    }
    size_t onStart = manifest.LoadOnStart().size();
    CV_FUZZ_CHECK(onStart <= manifest.Count(), "the bundles loaded at start are bundles of the manifest");
    CV_FUZZ_CHECK(manifest.PresistentBundles().size() <= manifest.Count(), "persistent bundles are bundles of the manifest");
    for (const auto& bundle : manifest.LoadOnStart()) {
        for (const auto& file : bundle->Content()) {
            const std::string id = ResourcesManifest::CropExtansion(file);
            std::shared_ptr<BundleManifest> found;
            CV_FUZZ_CHECK(manifest.GetBundle(id, found) && found, "a listed file's id finds a bundle");
            try {
                (void)manifest.FindByName(id);
            } catch (const ManifestException&) {
                CV_FUZZ_CHECK(false, "a listed file's id is found by name");
            }
        }
    }
    return 0;
}
