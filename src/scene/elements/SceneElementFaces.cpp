// The scene element's faces, flips, selection display and drop sound.
#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "core/audio/AudioManager.h"
#include "core/audio/IAudioManager.h"
#include "core/input/InputReciever.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/TweenSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/players/Seat.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ElementHoverView.h"
#include "scene/view/ElementSelectionView.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

constexpr float FlipTurnDuration = 0.3f;
constexpr float FlipLiftDuration = 0.15f;
// The selection colour of a selector without a seat.
constexpr Vec4 Grey{0.5f, 0.5f, 0.5f, 1};
// The element sound events of a landing: a card or tile snapped beside another joins it.
constexpr const char* JoinSoundEvent = "Join";
constexpr const char* PutSoundEvent = "Put";

void Kill(std::shared_ptr<Tween>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

}  // namespace

void SceneElement::OnDestroy() {
    Kill(_anim1);
    Kill(_anim);
}

void SceneElement::Flip(bool initiated) {
    auto* view = View();
    Transform* container = view ? view->MeshContainer() : nullptr;
    if (!container) return;
    Kill(_anim1);
    // The model already holds the new face; one outside the face table skips the turn.
    if (const auto rotation = FaceRotation()) {
        _anim1 = Tween::Create(FlipTurnDuration);
        _anim1->Add(std::make_shared<TransformTweenProperty>(*container, TransformTweenProperty::Kind::LocalRotation,
                                                             EulerToQuat(*rotation)));
        _anim1->Play();
    }
    if (_anim) {
        Kill(_anim);
        container->SetLocalPosition(Vec3(0));
    }
    // The element rises by half its diagonal while it turns over.
    const float lift = glm::length(view->Bounds()) / 2;
    TweenSequence chain;
    chain.Append(FlipLiftDuration, std::make_shared<TransformTweenProperty>(
                                       *container, TransformTweenProperty::Kind::LocalPosition, Vec3(0, lift, 0)));
    chain.Append(FlipLiftDuration, std::make_shared<TransformTweenProperty>(
                                       *container, TransformTweenProperty::Kind::LocalPosition, Vec3(0)));
    _anim = chain.Build();
    _anim->AddOnCompleteHandler([self = Handle<SceneElement>(*this), initiated](Tween&) {
        if (auto element = self.Lock()) element->EndFlip(initiated);
    });
    _anim->Play();
}

void SceneElement::EndFlip(bool initiated) {
    _anim.reset();
    // A deck's mesh shows its top element.
    if (Element::GetElementType(_domainElement) == GameElementType::Decks) UpdateMesh();
    SyncFace();
    if (!initiated) return;
    // The flipping client runs physics again for the element and what lies on it.
    auto* util = _gameScene ? _gameScene->Util() : nullptr;
    if (!util) return;
    for (SceneElement* touching : util->CollectCollisions({this}, false))
        if (touching) touching->SetRequirePhysicsUpdate(true);
}

void SceneElement::SyncSelection() {
    auto* selection = Selection();
    const auto& selectedBy = _domainElement ? _domainElement->SelectedBy() : std::nullopt;
    if (!selectedBy) {
        if (selection) selection->SetSelection(false, Grey);
        return;
    }
    Vec4 color = Grey;
    const Model* model = _domainElement->Model();
    auto* util = _gameScene ? _gameScene->Util() : nullptr;
    if (model && util) {
        for (const auto& seat : model->Seats()) {
            if (seat && seat->PlayerId() && *seat->PlayerId() == *selectedBy) {
                color = util->GetColorById(static_cast<int32_t>(seat->Color()));
                break;
            }
        }
    }
    if (selection) selection->SetSelection(true, color);
    if (auto* hover = Hover()) hover->SetHover(false, false);
}

void SceneElement::SelectElement(const Vec4& color) {
    if (_gameScene) _gameScene->SelectElement(*this, color);
}

void SceneElement::DeselectElement() {
    if (_gameScene) _gameScene->DeselectElement(*this);
}

bool SceneElement::SwitchAnimationState(ElementAnimationState state) {
    // Only a change the model takes (and sends on to the other players) is shown.
    if (!_domainElement || !_domainElement->SetAnimationState(state)) return false;
    if (auto* view = View(); view && view->ElementAnimation()) view->ElementAnimation()->SwitchState(state);
    return true;
}

void SceneElement::OnCollisionEnter(const Collision& collision) {
    auto* view = View();
    const cv::Collider* main = view ? view->Collider() : nullptr;
    if (!_playSoundOnDrop || !main) return;
    // Only a landing from above counts; something landing on this element leaves its sound due.
    const float centre = main->WorldBounds().Center.y;
    for (const ContactPoint& contact : collision.Contacts)
        if (contact.Point.y > centre) return;

    std::vector<SceneElement*> touched;
    for (const ContactPoint& contact : collision.Contacts) {
        GameObject* other = contact.OtherCollider ? contact.OtherCollider->GetGameObject() : nullptr;
        auto receiver = other ? other->GetComponent<cv::InputReciever>() : nullptr;
        auto object = receiver ? std::dynamic_pointer_cast<SceneObject>(receiver->SceneObject()) : nullptr;
        if (!object || object->ObjectType() != SceneObjectType::ELEMENT) continue;
        auto* element = dynamic_cast<SceneElement*>(object.get());
        if (element && std::find(touched.begin(), touched.end(), element) == touched.end()) touched.push_back(element);
    }
    const auto knownBefore = [this](const SceneElement* element) {
        return std::any_of(_lastCollidedElements.begin(), _lastCollidedElements.end(),
                           [element](const Handle<SceneElement>& e) { return e.Get() == element; });
    };
    const bool landed = touched.empty() || std::any_of(touched.begin(), touched.end(), [&](const SceneElement* e) {
                            return e->State() == SceneElementState::Idle || knownBefore(e);
                        });
    _lastCollidedElements.clear();
    // Landing on something that is still moving and was not touching before the drag is no
    // landing yet: the sound stays due.
    if (!landed || !IsFalling()) return;

    auto represented = _domainElement ? _domainElement->RepresentativeElement() : nullptr;
    auto* audio = _gameScene ? _gameScene->AudioManager() : nullptr;
    if (represented && audio) {
        const GameElementType type =
            represented->Manifest() ? represented->Manifest()->ElementType : GameElementType::Any;
        const bool joins = _playSoundWasAlligned && (type == GameElementType::Tiles || type == GameElementType::Cards);
        if (type == GameElementType::Bags) {
            audio->PlaySystemSound(SystemSounds::bag_put_down);
        } else {
            audio->PlayElementSoundByAlias(joins ? JoinSoundEvent : PutSoundEvent, represented,
                                           _playSoundNetworkEvent ? AudioManager::NetworkVolumeMultiplyer : 1.0f);
        }
    }
    _playSoundWasAlligned = false;
    _playSoundOnDrop = false;
    _playSoundNetworkEvent = false;
}

}  // namespace cv
