/*
 * Sorts scene elements and input receivers by kind, lock state and owner, keeping no state of its
 * own: each answer is worked out afresh from the element's manifest, its lock and the model. A
 * receiver is narrowed first to a live scene object and then to an element. The lock and hidden
 * area checks all start from the manifest's kind and cast to the concrete class only afterwards.
 */
#include "scene/IGameScene.h"

#include "core/input/InputReciever.h"
#include "model/Model.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/GameBoard.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"

namespace cv {
// Any also stands for "not known", so a null element or one without a manifest simply fails a
// comparison with a specific kind.
GameElementType IGameScene::KindOf(const Element* element) {
    return element && element->Manifest() ? element->Manifest()->ElementType : GameElementType::Any;
}

GameElementType IGameScene::KindOf(const SceneElement* element) {
    return element ? KindOf(element->DomainElement().get()) : GameElementType::Any;
}

bool IGameScene::InPlayMode(const Model* model) {
    if (!model) return false;
    const ModelMode mode = model->Mode();
    return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
}

// The result can be shorter than the input, so indexes of the two lists need not match.
IGameScene::ElementList IGameScene::DomainElementsOf(const SceneElements& elements) {
    ElementList domain;
    domain.reserve(elements.size());
    for (SceneElement* element : elements)
        if (auto e = element ? element->DomainElement() : nullptr) domain.push_back(std::move(e));
    return domain;
}

SceneObject* IGameScene::GetSceneObject(const InputReciever* receiver) const {
    if (!receiver || receiver->RecieverType() != InputRecieverType::SceneObject) return nullptr;
    auto object = receiver->SceneObject();
    auto* sceneObject = dynamic_cast<cv::SceneObject*>(object.get());
    // An object can still be reachable after it is marked destroyed, so both are tested. The
    // returned pointer owns nothing.
    return sceneObject && !sceneObject->IsDestroyed() ? sceneObject : nullptr;
}

SceneElement* IGameScene::GetSceneElement(const InputReciever* receiver) const {
    SceneObject* object = GetSceneObject(receiver);
    if (!object || object->ObjectType() != SceneObjectType::ELEMENT) return nullptr;
    return dynamic_cast<SceneElement*>(object);
}

bool IGameScene::IsLocked(const SceneElement* element) const {
    if (!element || !element->DomainElement()) return false;
    const Element* domain = element->DomainElement().get();
    switch (KindOf(domain)) {
        // These two answer false even when the element's own lock is set.
        case GameElementType::Decks:
        case GameElementType::Bags:
            return false;
        case GameElementType::Boards:
            if (auto* board = dynamic_cast<const GameBoard*>(domain)) return board->Locked();
            return domain->IsLocked();
        default:
            return domain->IsLocked();
    }
}

bool IGameScene::IsLockedBoard(const Element* element) {
    // A null element has kind Any and leaves here, which is why the last line can dereference it.
    if (KindOf(element) != GameElementType::Boards) return false;
    auto* board = dynamic_cast<const GameBoard*>(element);
    return board ? board->Locked() : element->IsLocked();
}

bool IGameScene::IsLockedBoard(const SceneElement* element) const {
    return element && IsLockedBoard(element->DomainElement().get());
}

bool IGameScene::IsHiddenArea(const SceneElement* element) {
    return element && KindOf(element->DomainElement().get()) == GameElementType::HiddenAreas;
}

bool IGameScene::IsOthersHiddenArea(const SceneElement* element) {
    if (!IsHiddenArea(element)) return false;
    Model* model = DomainModel();
    auto player = model ? model->CurrentPlayer() : nullptr;
    // Without a model, player or seat there is no colour to compare, so every hidden area counts
    // as another's.
    if (!player || !player->Seat()) return true;
    auto* area = dynamic_cast<const HiddenArea*>(element->DomainElement().get());
    // An area that is not a HiddenArea object has no readable colour and also counts as another's.
    return !area || area->ColorId() != player->Seat()->Color();
}

}  // namespace cv
