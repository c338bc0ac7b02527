/*
 * Keeps a duplicate-free list of moving elements and dispatches a signal after each change, so
 * listeners find the list already updated. Start and Stop set a flag that the list operations do
 * not consult.
 */
#include "scene/controllers/ElementMove.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "scene/elements/SceneElement.h"

namespace cv {

namespace {
// An element without a game object is logged with an empty name.
std::string NameOf(const SceneElement& element) {
    auto* object = element.GetGameObject();
    return object ? object->Name() : std::string();
}
}  // namespace

void ElementMove::Start() {
    _isActive = true;
    OnActivate.Dispatch();
}

void ElementMove::Stop() {
    // Dispatched before the flag drops, so a listener still sees IsActive() return true here, as
    // it does in Start.
    OnDeactivate.Dispatch();
    _isActive = false;
}

bool ElementMove::Listed(const std::shared_ptr<SceneElement>& element) const {
    Handle<SceneElement> handle(element);
    return std::find(_elements.begin(), _elements.end(), handle) != _elements.end();
}

void ElementMove::StartMove(const std::shared_ptr<SceneElement>& element) {
    if (!element || Listed(element)) return;
    Log::Debug(Format("Start Move: {0}, id {1}", NameOf(*element), element->Id()));
    _elements.emplace_back(element);
    ElementOnAdded.Dispatch(element);
}

void ElementMove::StopMove(const std::shared_ptr<SceneElement>& element) {
    if (!element || !Listed(element)) return;
    Log::Debug(Format("Stop Move: {0}, id {1}", NameOf(*element), element->Id()));
    std::erase(_elements, Handle<SceneElement>(element));
    ElementOnRemoved.Dispatch(element);
}

}  // namespace cv
