// Fuzz target of the object-template reader: the input is the text of a ".template" entry of a
// content bundle or of a downloaded template. A text that is refused says why; a template
// read keeps within the limits of depth and size, names only registered component kinds
// (the engine's, whose properties read in their forms, and a probe), holds a finite pose on
// every object, and builds into exactly as many scene objects as it describes, as a window
// is built from it.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/TemplateAsset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

using namespace cv;

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks one object of a template read and its children; the count of objects in the tree.
size_t CheckObject(const ObjectTemplate& object, int depth) {
    CV_FUZZ_CHECK(depth <= TemplateAsset::MaxDepth, "a template read is no deeper than the limit");
    CV_FUZZ_CHECK(Finite(object.Position) && Finite(object.EulerAngles) && Finite(object.Scale),
                  "a template read holds a finite pose");
    for (const auto& component : object.Components) {
        CV_FUZZ_CHECK(Templates::HasKind(component.Kind), "a template read names registered kinds only");
        CV_FUZZ_CHECK(Templates::CheckProperties(component), "a template read holds properties in their forms");
    }
    size_t count = 1;
    for (const auto& child : object.Children) count += CheckObject(child, depth + 1);
    return count;
}

size_t CountBuilt(const GameObject& object) {
    size_t count = 1;
    for (const auto& child : object.Children()) count += CountBuilt(*child);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A kind that reads its properties, as the registered kinds do.
    static const bool registered = [] {
        ComponentKinds::RegisterEngineKinds();
        Templates::RegisterKind("FuzzProbe", [](GameObject& object, const ComponentTemplate& entry) {
            if (auto name = entry.Properties.find("Name"); name != entry.Properties.end()) object.SetName(name->second);
        });
        return true;
    }();
    (void)registered;

    std::string error;
    const auto root = TemplateAsset::Parse(fuzz::Text({data, size}), &error);
    CV_FUZZ_CHECK(root || !error.empty(), "a refused template says why");
    if (!root) return 0;
    const size_t objects = CheckObject(*root, 0);
    CV_FUZZ_CHECK(objects <= static_cast<size_t>(TemplateAsset::MaxObjects), "a template read has no more objects than the limit");

    auto& scene = Scene::Current();
    const size_t roots = scene.Roots().size();
    const auto built = Templates::Instantiate(*root);
    CV_FUZZ_CHECK(built && CountBuilt(*built) == objects, "a template builds every object it describes");
    scene.DestroyImmediate(built.get());
    CV_FUZZ_CHECK(scene.Roots().size() == roots, "a destroyed window leaves the scene as it was");
    return 0;
}
