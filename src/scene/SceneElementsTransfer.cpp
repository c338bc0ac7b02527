/*
 * Serves the transfer code's requests by element id through one shared lookup; a missing scene,
 * registry, element or input receiver makes a query answer false and a command do nothing.
 */
#include "scene/SceneElementsTransfer.h"

#include "core/input/InputReciever.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneElement.h"

namespace cv {

SceneElement* SceneElementsTransfer::Find(int32_t elementId) const {
    // The registry is fetched again on each call and no element pointer is kept between calls.
    IGameElements* elements = _scene ? _scene->Elements() : nullptr;
    return elements ? elements->GetById(elementId) : nullptr;
}

bool SceneElementsTransfer::IsMoving(int32_t elementId) const {
    const SceneElement* element = Find(elementId);
    return element && element->IsMoving();
}

void SceneElementsTransfer::EndDrag(int32_t elementId) {
    SceneElement* element = Find(elementId);
    if (InputReciever* receiver = element ? element->InputReciever() : nullptr) receiver->OnDragEnd();
}

void SceneElementsTransfer::Deactivate(int32_t elementId) {
    if (SceneElement* element = Find(elementId)) element->SetActive(false);
}

}  // namespace cv
