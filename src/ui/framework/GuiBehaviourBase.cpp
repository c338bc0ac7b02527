/*
 * Finds the two dialog containers by tag and turns stored templates into active objects. Container
 * lookups are cached weakly and renewed when the object is gone. Instantiate accepts two kinds of
 * template resource, resets the copy's rotation and scale, and returns null on failure, so callers
 * have to check the result.
 */
#include "ui/framework/GuiBehaviourBase.h"

#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "engine/content/TemplateAsset.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace cv {
namespace {
// When nothing carries the tag the slot stays empty, so the next call searches again. The returned
// pointer owns nothing and should not be kept, since the container can be destroyed between calls.
GameObject* Lookup(std::weak_ptr<GameObject>& slot, const char* tag) {
    auto found = slot.lock();
    if (!found || found->IsDestroyed()) {
        found = Scene::Current().FindWithTag(tag);
        slot = found;
    }
    return found.get();
}

void SetLayer(GameObject& object, int32_t layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayer(*child, layer);
}
}  // namespace

GuiBehaviourBase::GuiBehaviourBase(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<GuiCloseSignal> closeSignal)
    : _resourceManager(std::move(resourceManager)), _closeSignal(std::move(closeSignal)) {}

GameObject* GuiBehaviourBase::Container() { return Lookup(_container, "RelativeDialogs"); }

GameObject* GuiBehaviourBase::PixelPerfectContainer() { return Lookup(_pixelPerfectContainer, "PixelPerfectDialogs"); }

std::shared_ptr<GameObject> GuiBehaviourBase::Instantiate(GUIElements gui, GameObject* container) {
    // The enumerator's name is the resource id, so the two have to stay in step.
    return Instantiate(EnumName(gui), container);
}

std::shared_ptr<GameObject> GuiBehaviourBase::Instantiate(const std::string& guiId, GameObject* container) {
    if (!_resourceManager) {
        Log::Error("No resource manager for the window {0}", guiId);
        return nullptr;
    }
    auto asset = _resourceManager->Get(guiId, WindowTemplate::StaticTypeName());
    std::shared_ptr<GameObject> copy;
    if (auto window = std::dynamic_pointer_cast<WindowTemplate>(asset)) {
        copy = window->Instantiate(container);
    } else if (auto data = std::dynamic_pointer_cast<TemplateAsset>(asset)) {
        copy = Templates::Instantiate(data->Root(), container);
    } else if (asset) {
        // Only a resource of the wrong type is logged here; a missing one just yields null.
        Log::Error("Resource {0} is a {1}, not a window template", guiId, std::string(asset->TypeName()));
    }
    if (!copy) return nullptr;
    auto& transform = copy->GetTransform();
    transform.SetLocalRotation(Quat(1, 0, 0, 0));
    transform.SetLocalScale(Vec3(1));
    // Applied to the whole subtree, since the layer of a parent does not reach its children by
    // itself.
    if (container) SetLayer(*copy, container->Layer());
    // Activated last, once transform and layer are set.
    copy->SetActive(true);
    return copy;
}

}  // namespace cv
