/*
 * Ties the parts of the table scene together: it creates the element registry, cursors, camera,
 * hover, selection and move parts, runs the loading and carries out flips, lock changes and
 * collision collecting. InitGameScene has to come first, because loading and clearing use the
 * registry unchecked. LoadFromModel starts the registry's queue, whose completion runs
 * RenderReadiness and then CompleteLoad. Flips and lock changes take the model's selection plus
 * the hovered element and pass the result to ModelExtensions. Collected collisions pile up in
 * _elementsToCollide until DispatchCollisions sends them and empties it.
 */
#include "scene/GameScene.h"

#include <algorithm>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/input/ILocalCursor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Deck.h"
#include "model/containers/IContainer.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ContainerStateInfo.h"
#include "scene/GameElements.h"
#include "scene/ISceneUtil.h"
#include "scene/QualityProbe.h"
#include "scene/camera/CameraPresetService.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/ElementHover.h"
#include "scene/controllers/ElementSelection.h"
#include "scene/controllers/ElementMove.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/table/GameTableView.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "scene/view/ElementHoverView.h"
#include "scene/cursors/NetworkCursors.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

GameElementType KindOfElement(const std::shared_ptr<Element>& element) { return IGameScene::KindOf(element.get()); }

// A signal that was not set is skipped silently, but its arguments are evaluated all the same.
template <class S, class... Args>
void DispatchIf(const std::shared_ptr<S>& signal, const Args&... args) {
    if (signal) signal->Dispatch(args...);
}

// An element without a state counts as unlocked.
bool IsLockedState(const Element& element) {
    auto state = element.State();
    return state && state->Locked();
}

// A deck without a state has no members, so the checks over all members below hold for it.
std::vector<int32_t> MembersOf(const Deck& deck) {
    const auto& state = deck.DeckState();
    return state ? state->Elements() : std::vector<int32_t>{};
}

}  // namespace

GameScene::GameScene() = default;
// Defined here, where the includes make the parts' types complete, as destroying them through
// unique_ptr requires.
GameScene::~GameScene() = default;

// A repeated call replaces the registry together with its completion signal, so the listener added
// at the end is never there twice.
void GameScene::InitGameScene() {
    _isLoaded = false;
    _elements = std::make_unique<GameElements>(this);
    _cursors = std::make_unique<NetworkCursors>(this);
    _camera = std::make_unique<SceneCamera>();
    _hover = std::make_unique<ElementHover>(this);
    _selection = std::make_unique<ElementSelection>(this);
    _move = std::make_unique<ElementMove>(this);
    _qualityProbe = std::make_unique<QualityProbe>(RoutineRunnerService, SettingsProvider, Analytics);
    // Stays for the life of the facade, before any load completion, so it runs at the end of
    // every load and ahead of it.
    _elements->OnQueueComplete.AddListener([this] { RenderReadiness(); });
}

void GameScene::Dispose() {
    // Cleared while the listeners are still attached, so they hear of each live element's removal
    // before they are dropped.
    if (_elements) _elements->Clear();
    _onActivate.RemoveAllListeners();
    _onDeactivate.RemoveAllListeners();
    _onElementAdded.RemoveAllListeners();
    _onElementRemoved.RemoveAllListeners();
}

// Searched anew on each call; a missing table, surface or adapter gives null.
ISceneElementInfo* GameScene::SurfaceElement() {
    auto table = Scene::Current().FindObjectOfType<GameTableView>();
    GameObject* surface = table ? table->SurfaceContainer() : nullptr;
    return surface ? surface->GetComponent<SurfaceToElementAdapter>().get() : nullptr;
}

IGameElements* GameScene::Elements() { return _elements.get(); }
IPlayerCursors* GameScene::Cursors() { return _cursors.get(); }
ISceneCamera* GameScene::Camera() { return _camera.get(); }
IElementHover* GameScene::Hover() { return _hover.get(); }
IElementSelection* GameScene::Selection() { return _selection.get(); }
ElementsQueueCompleteSignal& GameScene::OnElementsQueueComplete() { return _elements->OnQueueComplete; }

void GameScene::Start() {
    if (_hover) _hover->Start();
    if (_selection) _selection->Start();
    // Set before the dispatch, so listeners already find the scene active.
    _isActive = true;
    _onActivate.Dispatch();
    if (CameraPresets) CameraPresets->Initialize();
}

// Listeners run while the scene still counts as active; the flag falls only after them.
void GameScene::Stop() {
    _onDeactivate.Dispatch();
    _isActive = false;
}

void GameScene::LoadFromModel() {
    // A load started before the last one finished would otherwise run CompleteLoad twice.
    if (_loadCompletion) _elements->OnQueueComplete.RemoveListener(_loadCompletion);
    // The listener and the status must be in place before CreateFromModel, because a model with
    // nothing to create completes inside that call.
    _loadCompletion = _elements->OnQueueComplete.AddListener([this] { CompleteLoad(); });
    _loadingStatus = cv::LoadingStatus::SceneLoading;
    _elements->CreateFromModel();
}

void GameScene::RenderReadiness() {
    // Without a current player (a preview, or a player not known yet) there is no colour to
    // paint the cursor in.
    auto player = Domain ? Domain->CurrentPlayer() : nullptr;
    if (Cursor && player && SceneUtil) {
        Vec4 c = SceneUtil->GetColorById(static_cast<int32_t>(player->Color()));
        Cursor->ShowCustomLocalCursorForce(Color{c.r, c.g, c.b, c.a});
    }
    // Runs even when no cursor could be painted.
    if (_qualityProbe) _qualityProbe->Run();
}

// Runs once per load, when the queue is dry: it hides the hands, refreshes what lies in
// containers, lets round pieces fall, and only then tells the rest of the program.
void GameScene::CompleteLoad() {
    _loadingStatus = cv::LoadingStatus::Unknown;
    if (Domain) {
        for (const auto& seat : Domain->Seats()) {
            // Only seats that have a hand hide their elements; those of the others stay visible.
            if (!seat || seat->HandSize() <= 0) continue;
            for (const auto& element : seat->Elements())
                if (SceneElement* scene = _elements->GetByElement(element.get())) scene->SetActive(false);
        }
        // Members are refreshed only now because the queue may build a container and its members
        // in different frames, in either order.
        for (const auto& element : DomainModelExtensions::GetSupportedElements(Domain)) {
            auto* container = dynamic_cast<IContainer*>(element.get());
            if (!container) continue;
            const auto& members = container->Elements();
            Log::Debug(Format("Container: '{0}', elements count: '{1}'.", element->Id(), members.size()));
            for (int32_t id : members)
                if (SceneElement* scene = _elements->GetById(id)) scene->UpdateState();
        }
    }
    for (SceneElement* element : _elements->All()) {
        const auto& manifest = element->DomainElement() ? element->DomainElement()->Manifest() : nullptr;
        if (!manifest || manifest->ElementType != GameElementType::GamePieces) continue;
        // The match is by text and case-sensitive: a piece named "RedDisc" falls, one named
        // "reddisc" does not.
        if (manifest->ElementName.find("Cylinder") != std::string::npos ||
            manifest->ElementName.find("Disc") != std::string::npos)
            element->Fall();
    }
    // Set before the signals, so their listeners find the scene loaded.
    _isLoaded = true;
    DispatchIf(SceneLoadedSignal);
    DispatchIf(LoadingDialogCloseSignal);
    DispatchIf(OnLoadSignal);
    DispatchIf(RestartTutorialSignal);
    DispatchIf(LoadChatLogSignal);
    DispatchIf(ResetCameraSignal);
    // Takes itself off, as this listener serves one load only; the one that runs RenderReadiness
    // stays for the next. The 0 tells LoadFromModel that no completion is pending.
    _elements->OnQueueComplete.RemoveListener(_loadCompletion);
    _loadCompletion = 0;
    FitCameraLimits();
}

// Joins the world boxes of the rendered elements and limits the camera to half their size on
// either side of the origin. Only the size counts, not the centre: boxes from x -2 to 10 give
// limits of -6 and 6.
void GameScene::FitCameraLimits() {
    bool any = false;
    Vec3 lo(0), hi(0);
    auto grow = [&](const Bounds& box) {
        // The first box sets both corners; growing from the zero vectors would always draw the
        // origin into the result.
        if (!any) {
            lo = box.Min();
            hi = box.Max();
            any = true;
            return;
        }
        lo = glm::min(lo, box.Min());
        hi = glm::max(hi, box.Max());
    };
    for (SceneElement* element : _elements->All()) {
        GameElementType kind = KindOfElement(element->DomainElement());
        if (kind == GameElementType::Surfaces || kind == GameElementType::GameTables) continue;
        ElementView* view = element->View();
        if (MeshRenderer* renderer = view ? view->Renderer() : nullptr) grow(renderer->WorldBounds());
    }
    // With no rendered element the old limits stay, and the table alone does not change them.
    if (!any) return;
    // The table takes part with a quarter of its size, placed at the origin, which keeps the
    // limits from shrinking too far around a few small elements.
    if (auto table = Scene::Current().FindObjectOfType<GameTableView>()) grow(Bounds(Vec3(0), table->GetBounds().Size() * 0.25f));
    const Vec3 e = (hi - lo) * 0.5f;
    _camera->ChangePositionLimits(Rect{-e.x, -e.z, e.x, e.z});
}

void GameScene::Clear() {
    // Lowered first, so that listeners told of the removals no longer find the scene loaded.
    _isLoaded = false;
    _elements->Clear();
    _cursors->Clear();
    if (auto table = Scene::Current().FindObjectOfType<GameTableView>()) table->DestroyOld();
}

// Concerns the engine's main camera component, not the facade's own SceneCamera.
void GameScene::TurnOffCamera() {
    if (cv::Camera* main = cv::Camera::Main()) main->SetEnabled(false);
}

// Unless getAll is set, only elements that may be moved are candidates.
IGameScene::SceneElements GameScene::CollectLayingOn(SceneElement& element, bool getAll) {
    if (!SceneUtil) return {};
    SceneElements candidates;
    for (SceneElement* candidate : _elements->All())
        if (getAll || (candidate->DomainElement() && candidate->DomainElement()->AllowMove()))
            candidates.push_back(candidate);
    // The list starts with the element itself as the seed of the search, and the element is taken
    // out again so that the answer holds only the others.
    SceneElements list{&element};
    SceneUtil->CollectElementCollisions(&element, list, candidates, true, getAll);
    std::erase(list, &element);
    return list;
}

// The target counts only when nothing is selected, and is then the sole answer. Otherwise the
// hovered element joins the selection, once; with neither target nor selection it stands alone.
IGameScene::ElementList GameScene::GetActiveElements(const std::shared_ptr<Element>& targetElement) {
    ElementList elements = DomainModelExtensions::GetSelected(Domain);
    Log::Local(LogLevel::Debug, Format(">>>>>>>>>>>>>>> SELECTED ELEMENTS COUNT: {0}", elements.size()));
    if (targetElement && elements.empty()) return {targetElement};
    SceneElement* hovered = _hover ? _hover->CurrentHovered() : nullptr;
    if (hovered && hovered->DomainElement() &&
        std::find(elements.begin(), elements.end(), hovered->DomainElement()) == elements.end())
        elements.push_back(hovered->DomainElement());
    return elements;
}

// Active elements without a live scene element are left out.
IGameScene::SceneElements GameScene::GetActiveSceneElements(SceneElement* targetElement) {
    SceneElements result;
    for (const auto& element : GetActiveElements(targetElement ? targetElement->DomainElement() : nullptr))
        if (SceneElement* scene = _elements->GetByElement(element.get())) result.push_back(scene);
    return result;
}

// Moves standing tokens, pieces and dice to a height with room to turn, then has the model flip
// all permitted elements in one call.
void GameScene::FlipActive(SceneElement* target) {
    SceneElements flipping;
    for (SceneElement* element : GetActiveSceneElements(target))
        if (element->DomainElement()->AllowFlip()) flipping.push_back(element);
    ElementList domain;
    for (SceneElement* element : flipping) {
        auto own = element->DomainElement();
        ElementView* view = element->View();
        if (view) {
            const Vec3 b = view->Bounds();
            auto state = own->State();
            const Vector3 p = state ? state->Position() : Vector3{};
            Transform* mesh = view->MeshContainer();
            // Only an element whose mesh container sits exactly at its local origin is
            // repositioned; one with a displaced or missing container is still flipped, but from
            // where it is.
            const bool atRest = mesh && mesh->LocalPosition() == Vec3(0);
            const GameElementType kind = KindOfElement(own);
            const auto& manifest = own->Manifest();
            if (kind == GameElementType::Tokens && manifest && manifest->TokenType == TokenType::Vertical) {
                // With bounds of y 2 and z 1, bottom face 1 gives d = -1 and a lift of 0, any
                // other face d = 1 and a lift of 3. The lift is added to the height in the state
                // and is never negative.
                float d = element->BottomFace() == 1 ? b.z - b.y : b.y - b.z;
                if (atRest) element->SetLocalPosition(Vec3(p.X, p.Y + std::max(0.0f, 1.5f + 1.5f * d), p.Z));
            } else if (kind == GameElementType::GamePieces || kind == GameElementType::Dice) {
                // Here face 0 is the one compared, and the height is counted from the ground
                // below. With y 1 and z 3, face 0 gives d = 2 and a place 4 above the ground;
                // another face gives d = -2 and the ground height itself.
                float d = element->BottomFace() == 0 ? b.z - b.y : b.y - b.z;
                float g = CheckGroundAtPoint(Vec3(p.X, p.Y, p.Z), b);
                if (atRest) element->SetLocalPosition(Vec3(p.X, g + std::max(0.0f, d + 2), p.Z));
            }
        }
        if (auto deck = std::dynamic_pointer_cast<Deck>(own); deck && KindOfElement(own) == GameElementType::Decks) {
            bool all = true;
            for (const auto& member : ModelExtensions::ElementsById(Domain, MembersOf(*deck)))
                all = all && member->AllowFlip();
            // Written before FlipElements runs, so the deck's own permission reflects its members.
            // One member that may not flip turns it off, yet the deck stays in the list.
            deck->Behaviour()->AllowFlip = all;
        }
        domain.push_back(own);
    }
    ModelExtensions::FlipElements(Domain, domain);
}

// One unlocked element is enough to lock the group: with two of three locked, the third is locked
// too. Only a fully locked group is unlocked, and an empty one ends in ChangeLock without effect.
void GameScene::SwitchLockActive() {
    bool anyUnlocked = false;
    for (const auto& element : GetActiveElements(nullptr)) anyUnlocked = anyUnlocked || !IsLockedState(*element);
    ChangeLockActive(anyUnlocked);
}

void GameScene::ChangeLockActive(bool doLock) {
    SceneElements changing;
    for (SceneElement* element : GetActiveSceneElements(nullptr)) {
        auto own = element->DomainElement();
        GameElementType kind = KindOfElement(own);
        // Elements already in the wanted state are left out, as are boards and hidden areas.
        if (IsLockedState(*own) == doLock || kind == GameElementType::Boards || kind == GameElementType::HiddenAreas)
            continue;
        changing.push_back(element);
    }
    ChangeLock(doLock, changing);
}

void GameScene::ChangeLock(bool doLock, const SceneElements& elements) {
    // An empty request ends silently, whereas a request whose elements are all refused below plays
    // the error sound.
    if (elements.empty()) return;
    ElementList list;
    for (SceneElement* element : elements) {
        auto own = element ? element->DomainElement() : nullptr;
        if (!own || !own->AllowLockSwitch()) continue;
        if (auto deck = std::dynamic_pointer_cast<Deck>(own); deck && KindOfElement(own) == GameElementType::Decks) {
            bool all = true;
            for (const auto& member : ModelExtensions::ElementsById(Domain, MembersOf(*deck)))
                all = all && member->AllowLockSwitch();
            deck->Behaviour()->AllowChangeLock = all;
            // Unlike in FlipActive, a deck with one member that may not change its lock is left
            // out altogether.
            if (!all) continue;
        }
        list.push_back(own);
    }
    ModelExtensions::SwitchElementsLockState(Domain, list, doLock);
    if (list.empty()) {
        if (Audio) Audio->PlaySystemSound(SystemSounds::Error);
        return;
    }
    if (!doLock) {
        if (Audio) Audio->PlaySystemSound(SystemSounds::item_unlock);
        if (Cursor) Cursor->AnimateHideLock();
        if (SceneUtil) SceneUtil->CollectAndDispatchCollisions(elements, false);
        // Unlocking ends here; stopping physics belongs to locking alone.
        return;
    }
    if (Audio) Audio->PlaySystemSound(SystemSounds::item_lock);
    if (Cursor) Cursor->AnimateShowLock();
    // Whatever is hovered loses its selection and highlight, whether or not it was among the
    // locked elements.
    if (SceneElement* hovered = _hover ? _hover->CurrentHovered() : nullptr) {
        if (auto own = hovered->DomainElement()) own->Deselect();
        if (ElementHoverView* view = hovered->Hover()) view->SetHover(false, true);
    }
    ModelExtensions::StopPhysics(Domain, list);
}

void GameScene::UpdateLockHovered() {
    if (Cursor) Cursor->SetUnlocked();
}

// The element must be owned by a shared_ptr, or shared_from_this throws, even when the signal is
// not set.
void GameScene::SelectElement(SceneElement& element, const Vec4& color) {
    DispatchIf(SelectElementSignal, std::static_pointer_cast<SceneElement>(element.shared_from_this()),
               Color{color.r, color.g, color.b, color.a});
}

void GameScene::DeselectElement(SceneElement& element) {
    DispatchIf(DeselectElementSignal, std::static_pointer_cast<SceneElement>(element.shared_from_this()));
}

// Sweeps a sphere straight down from height 20, whatever the height of the position, with half the
// larger horizontal size as its radius: bounds of x 4 and z 2 give 2. The highest hit in the scene
// layer wins; no hit, or only hits below zero, gives 0.
float GameScene::CheckGroundAtPoint(const Vec3& position, const Vec3& bounds) {
    const float radius = std::max(bounds.x / 2, bounds.z / 2);
    Ray ray{Vec3(position.x, 20, position.z), Vec3(0, -1, 0)};
    float highest = 0;
    for (const auto& hit : Physics::SphereCastAll(ray, radius, 100, Layers::MaskOf(Layers::Scene)))
        highest = std::max(highest, hit.Point.y);
    return highest;
}

// Shared by both collectors: filters by the given permission, lets the collector run and adds its
// result to what earlier calls staged. Repeats are not removed here.
template <class Collect>
IGameScene::SceneElements GameScene::Stage(const SceneElements& elements, bool (Element::*allow)(), Collect&& collect) {
    // Dice always take part: their roll moves them whatever their behaviour says.
    SceneElements taking;
    for (SceneElement* element : elements) {
        auto own = element ? element->DomainElement() : nullptr;
        if (own && ((own.get()->*allow)() || KindOfElement(own) == GameElementType::Dice)) taking.push_back(element);
    }
    // Nothing is staged in this case, and what earlier calls staged stays.
    if (taking.empty() || !SceneUtil) return {};
    SceneElements result = collect(taking);
    _elementsToCollide.insert(_elementsToCollide.end(), result.begin(), result.end());
    return result;
}

IGameScene::SceneElements GameScene::CollectCollisions(const SceneElements& elements, bool excludeInitial) {
    return Stage(elements, &Element::AllowMove,
                 [&](const SceneElements& taking) { return SceneUtil->CollectCollisions(taking, excludeInitial); });
}

IGameScene::SceneElements GameScene::CollectCollisionsToRotate(const SceneElements& elements, bool excludeInitial) {
    return Stage(elements, &Element::AllowRotate, [&](const SceneElements& taking) {
        return SceneUtil->CollectCollisionsToRotate(taking, excludeInitial);
    });
}

void GameScene::DispatchCollisions() {
    // Emptied in every case; a failing dispatch still goes on to the caller.
    auto staged = std::move(_elementsToCollide);
    // A moved-from vector has no promised content, hence the clear. As the member is empty before
    // the dispatch, anything staged while it runs waits for the next one.
    _elementsToCollide.clear();
    if (SceneUtil) SceneUtil->DispatchCollisions(staged);
}

IGameScene::SceneElements GameScene::DispatchAndReturnCollisions() {
    // Copied first, because the dispatch empties the staged list.
    SceneElements copy = _elementsToCollide;
    DispatchCollisions();
    return copy;
}

bool GameScene::HasMovingElements() { return _elements->HasMoving(); }

}  // namespace cv
