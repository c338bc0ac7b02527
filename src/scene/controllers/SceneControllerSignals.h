#pragma once
// The signals between the scene controller and the rest of the client: the hand panel's
// transfer relays, the camera's zoom requests, the scene's press, and the elements added to
// or removed from the scene at run time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/compose/Signal.h"

namespace cv {

class Element;
class SceneElement;

class SceneMouseDownSignal : public Signal<> {};
class CurrnetMovingElementsSignal : public Signal<std::vector<SceneElement*>> {};
class StartTransferElementToTableSignal : public Signal<std::vector<int32_t>> {};
class TransferElementToTableSignal : public Signal<std::vector<int32_t>> {};
class TriggerHandVisibilitySignal : public Signal<> {};
class ZoomCameraToCursorSignal : public Signal<> {};
class UnzoomCameraToDefaultSignal : public Signal<> {};
class DomainElementAddedSignal : public Signal<std::shared_ptr<Element>> {};
class DomainElementRemovedSignal : public Signal<std::shared_ptr<Element>> {};
class SceneElementEnterUISignal : public Signal<> {};
class SceneElementDragOverUISignal : public Signal<std::vector<int32_t>> {};
class SceneElementDragOutUISignal : public Signal<std::vector<int32_t>> {};
// The away-from-keyboard camera flight starts and ends.
class AfkCameraActionSignal : public Signal<> {};
class AfkQuitSignal : public Signal<> {};

}  // namespace cv
