/*
 * Carries out menu choices on the model, the scene, the seats and the camera. Giving and taking
 * share one path: a request pairs seats with quotas, Sources picks the containers, PopElements
 * draws ids and spreads them over the seats, and TransferElements moves the elements into the
 * hands. The overloads with a title ask for a number on the pad first and then call the overload
 * with a value. Services that may be null are tested where they are used.
 */
#include "game/services/MenuService.h"

#include <algorithm>
#include <cstdint>

#include "app/AlertDialogData.h"
#include "app/GUIElements.h"
#include "app/INumPadDialog.h"
#include "app/IWindowsManager.h"
#include "app/ShowMethod.h"
#include "app/scene/CameraSettingsData.h"
#include "app/scene/ICameraPresetService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/IAnalytics.h"
#include "core/audio/IAudioManager.h"
#include "core/audio/SystemSounds.h"
#include "core/color/ColorAdapter.h"
#include "core/settings/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/scene/EngineMath.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/elements/Counter.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "platform/compose/Injector.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/controllers/IElementController.h"
#include "scene/controllers/IElementDetail.h"
#include "scene/controllers/ITakeCountController.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "service/records/CameraSettings.h"
#include "service/records/SeatColor.h"

namespace cv {
namespace {

bool IsKind(const SceneElement* element, GameElementType type) { return element && IGameScene::KindOf(element) == type; }

bool IsContainerKind(GameElementType type) { return type == GameElementType::Decks || type == GameElementType::Bags; }

// Turns a plain pointer into an owning one for signals and weak handles; null stays null. The
// element must already be owned by a shared pointer, as shared_from_this requires.
std::shared_ptr<SceneElement> Shared(SceneElement* element) {
    return element ? std::static_pointer_cast<SceneElement>(element->shared_from_this()) : nullptr;
}

// Gives null both for a null element and for one whose domain element is no container, so callers
// need a single test.
IContainer* ContainerOf(const SceneElement* element) {
    return element ? dynamic_cast<IContainer*>(element->DomainElement().get()) : nullptr;
}

// Null maps to Any, which matches neither Decks nor Bags in the comparisons that follow.
GameElementType KindOf(IContainer* container) {
    return container ? IGameScene::KindOf(container->Element().get()) : GameElementType::Any;
}

}  // namespace

// The model and the scene are required and used without a test. What comes from TryGet may be
// null, and a command that lacks such a service skips that step.
MenuService::MenuService(Injector& injector)
    : _model(injector.Get<Model>().get()),
      _gameScene(injector.Get<IGameScene>()),
      _elementController(injector.TryGet<IElementController>()),
      _deckController(injector.TryGet<ITakeCountController>(TakeCountControllers::Deck)),
      _bagController(injector.TryGet<ITakeCountController>(TakeCountControllers::Bag)),
      _sceneController(injector.TryGet<IElementDetail>()),
      _cameraPresetService(injector.TryGet<ICameraPresetService>()),
      _windowManager(injector.TryGet<IWindowsManager>()),
      _audioManager(injector.TryGet<IAudioManager>()),
      _localSettings(injector.TryGet<Settings>()),
      _analytics(injector.TryGet<IAnalytics>()),
      _colorAdapter(injector.TryGet<ColorAdapter>(ColorAdapters::Default)),
      _showAlertSignal(injector.TryGet<ShowAlertDialogSignal>()),
      _showHelpSignal(injector.TryGet<ShowHelpDialogSignal>()),
      _showElementActionsSignal(injector.TryGet<ShowElementActionsSignal>()),
      _rotateElementSignal(injector.TryGet<RotateElementSignal>()),
      _showHandSignal(injector.TryGet<SetHandVisibileSignal>()),
      _showDelegateButtonsSignal(injector.TryGet<ShowDelegateButtonsSignal>()),
      _handSelectAllSignal(injector.TryGet<HandSelectAllSignal>()),
      _shakeSlotsSignal(injector.TryGet<ShakeSlotsSignal>()),
      _tweenSceneCameraSignal(injector.TryGet<TweenSceneCameraSettingsSignal>()) {}

// ---- Containers ------------------------------------------------------------------------------

int32_t MenuService::Fixed(int32_t inValue, const Seat&) { return inValue; }
// Treats the value as a hand size to fill up to. With a value of 5 and 3 elements in hand the seat
// gets 2; with 7 in hand the result is -2, which counts as nothing wanted.
int32_t MenuService::Max(int32_t inValue, const Seat& seat) { return inValue - seat.HandSize(); }

void MenuService::GiveElementsFixed(IContainer* container, int32_t value) { GiveElementsInternal(container, value, Fixed); }
void MenuService::GiveElementsMax(IContainer* container, int32_t value) { GiveElementsInternal(container, value, Max); }
void MenuService::TakeElementsFixed(SceneElement* element, int32_t value) { TakeElementsInternal(element, value, Fixed); }
void MenuService::TakeElementsFixed(IContainer* container, int32_t value) { TakeElementsInternal(container, value, Fixed); }
void MenuService::TakeElementsMax(SceneElement* element, int32_t value) { TakeElementsInternal(element, value, Max); }
void MenuService::DragFromContainer(SceneElement* sceneElement, int32_t value) {
    DragFromContainerInternal(sceneElement, value);
}

void MenuService::GiveElementsFixed(IContainer* container, const std::string& title) {
    // The cast selects the overload that takes a number; the name alone also fits this overload
    // with the title.
    AskFor(title, container, static_cast<ContainerOperation>(&MenuService::GiveElementsFixed));
}
void MenuService::GiveElementsMax(IContainer* container, const std::string& title) {
    AskFor(title, container, static_cast<ContainerOperation>(&MenuService::GiveElementsMax));
}
void MenuService::TakeElementsFixed(SceneElement* element, const std::string& title) {
    AskFor(title, element, static_cast<ElementOperation>(&MenuService::TakeElementsFixed));
}
void MenuService::TakeElementsMax(SceneElement* element, const std::string& title) {
    AskFor(title, element, static_cast<ElementOperation>(&MenuService::TakeElementsMax));
}
void MenuService::DragFromContainer(SceneElement* sceneElement, const std::string& title) {
    AskFor(title, sceneElement, static_cast<ElementOperation>(&MenuService::DragFromContainer));
}

// The pad may outlive what it was opened for, so the target is named by a weak handle.
void MenuService::AskFor(const std::string& title, IContainer* container, ContainerOperation operation) {
    // The element is held, not the container, because the weak handle needs an owner to watch. A
    // null container leaves the handle empty, and the picked number is then ignored.
    std::weak_ptr<Element> element = container ? container->Element() : nullptr;
    OpenNumPad(title, [this, element, operation](int32_t n) {
        if (auto held = element.lock()) (this->*operation)(dynamic_cast<IContainer*>(held.get()), n);
    });
}

void MenuService::AskFor(const std::string& title, SceneElement* element, ElementOperation operation) {
    std::weak_ptr<SceneElement> target = Shared(element);
    OpenNumPad(title, [this, target, operation](int32_t n) {
        // A held pointer is not enough: the scene element may already be destroyed while something
        // still owns it, so both are checked.
        if (auto held = target.lock(); held && !held->IsDestroyed()) (this->*operation)(held.get(), n);
    });
}

// Without a window manager or a pad the action is dropped and the operation does not take place.
void MenuService::OpenNumPad(const std::string& title, std::function<void(int32_t)> action) {
    if (!_windowManager) return;
    auto pad = _windowManager->Show<INumPadDialog>(GUIElements::NumPad, ShowMethod::ModalNoVisualization,
                                                   RenderCamera::Relative, true);
    if (!pad) return;
    auto picked = pad->Initialize(title);
    // The service lives as long as the application, so the listener may name it.
    if (picked) picked->AddListener(std::move(action));
}

// Builds one quota per seat, in the order of the model's seats. In hot seat mode empty seats take
// part too; otherwise a seat needs a player. Negative results of the rule become 0, so a hand that
// is already full enough stays in the request but receives nothing.
void MenuService::GiveElementsInternal(IContainer* container, int32_t value, AdjustCallback rule) {
    const bool hotSeat = Config::Instance().PlayMode() == PlayMode::HotSeat;
    Request request;
    for (const auto& seat : _model->Seats())
        if (hotSeat || seat->HasPlayer()) request.emplace_back(seat, std::max(0, rule(value, *seat)));
    if (request.empty()) {
        Log::Warn("All seats are empty");
        return;
    }
    // Bags in the selection do not add to a give. A bag that is itself the target is still used,
    // alone, because Sources falls back to the target.
    TransferElements(PopElements(request, Sources(container, false)));
}

void MenuService::TakeElementsInternal(SceneElement* element, int32_t value, AdjustCallback rule) {
    const GameElementType type = element ? IGameScene::KindOf(element) : GameElementType::Any;
    // A null element has the kind Any and stops here as well.
    if (!IsContainerKind(type)) return;
    TakeElementsInternal(ContainerOf(element), value, rule);
}

void MenuService::TakeElementsInternal(IContainer* container, int32_t value, AdjustCallback rule) {
    if (!container || value <= 0) return;
    auto seat = CurrentSeat();
    if (!seat) return;
    // Under the Max rule the quota may be zero or negative; PopElements leaves such a seat out, so
    // nothing is popped.
    const Request request{{seat, rule(value, *seat)}};
    TransferElements(PopElements(request, Sources(container, true)));
}

// Chooses where elements are drawn from. The selected containers count only if the target is among
// them: with decks A and B selected, a call for A draws from A and then B, while a call for C
// draws from C alone.
std::vector<IContainer*> MenuService::Sources(IContainer* container, bool withBags) const {
    std::vector<IContainer*> sources;
    if (IGameElements* elements = _gameScene->Elements()) {
        for (SceneElement* selected : elements->GetSelected()) {
            const GameElementType type = IGameScene::KindOf(selected);
            if (type != GameElementType::Decks && !(withBags && type == GameElementType::Bags)) continue;
            if (IContainer* source = ContainerOf(selected)) sources.push_back(source);
        }
    }
    // A null container is not found either and gives a list with one null, which PopElements
    // skips.
    if (std::find(sources.begin(), sources.end(), container) == sources.end()) sources = {container};
    return sources;
}

// Draws up to the sum of the quotas and deals round the seats one id at a time. With quotas 2 and
// 1 and the ids 10, 11, 12, the first seat gets 10, the second 11, and 12 returns to the first
// because the second is full. If the containers run short, the seats end up with uneven or empty
// lists.
MenuService::Deal MenuService::PopElements(const Request& request, const std::vector<IContainer*>& containers) {
    Deal deal;
    std::vector<int32_t> quotas;
    // Wide enough for any sum of quotas.
    int64_t total = 0;
    for (const auto& [seat, quota] : request) {
        // Skipped seats enter neither list, so deal and quotas keep the same indices.
        if (quota <= 0) continue;
        deal.emplace_back(seat, std::vector<int32_t>{});
        quotas.push_back(quota);
        total += quota;
    }
    // Nobody wants anything, so the containers are left untouched.
    if (total == 0) return deal;

    // The dealing sequence: each id goes to the next seat after the one served last whose list
    // is shorter than its quota; a pass that serves nobody ends it.
    size_t next = 0;
    bool ended = false;
    // Takes its id from _idToProcess, which the loop below sets before each call.
    auto advance = [&] {
        if (ended || !_idToProcess) return;
        for (size_t tried = 0; tried < deal.size(); ++tried) {
            const size_t at = (next + tried) % deal.size();
            if (static_cast<int32_t>(deal[at].second.size()) < quotas[at]) {
                deal[at].second.push_back(*_idToProcess);
                // May equal the number of seats; the modulo above wraps it to the first seat on
                // the next call.
                next = at + 1;
                return;
            }
        }
        // Every seat has its quota, so later ids are not dealt.
        ended = true;
    };

    int64_t remaining = total;
    for (IContainer* container : containers) {
        if (remaining <= 0) break;
        if (!container || container->Count() < 1) continue;
        // The minimum is taken in 64 bits, as the remaining sum may exceed 32 bits. It is never
        // above the container's own count, so narrowing it afterwards loses nothing.
        const int32_t c = static_cast<int32_t>(std::min<int64_t>(container->Count(), remaining));
        std::optional<std::vector<int32_t>> ids;
        const GameElementType type = KindOf(container);
        if (type == GameElementType::Decks) ids = container->PopN(c);
        else if (auto* bag = dynamic_cast<Bag*>(container); bag && type == GameElementType::Bags)
            ids = bag->PopNFiltered(c, ModelExtensions::AllowedElementTypesInHand());
        // A container that gave no list counts as an empty one.
        for (int32_t id : ids.value_or(std::vector<int32_t>{})) {
            _idToProcess = id;
            advance();
        }
        // What was asked of the container is spent, whatever it gave.
        remaining -= c;
    }
    // Cleared so that the last id does not remain in the member after the deal.
    _idToProcess.reset();
    return deal;
}

// Works through one seat at a time: resolve the ids, turn the elements to face 0, add them to the
// seat in one call, then switch off their scene objects. An id the model does not know is skipped.
void MenuService::TransferElements(const Deal& deal) {
    IGameElements* registry = _gameScene->Elements();
    for (const auto& [seat, ids] : deal) {
        std::vector<std::shared_ptr<Element>> elements;
        std::vector<SceneElement*> sceneElements;
        for (int32_t id : ids) {
            auto element = ModelExtensions::ElementById(_model, id);
            if (!element) continue;
            elements.push_back(element);
            SceneElement* sceneElement = registry ? registry->GetById(id) : nullptr;
            // Only a warning: the element still goes to the hand, and DeactivateElement ignores
            // the null.
            if (!sceneElement) Log::Warn("No scene element for dealt element '{0}'", id);
            sceneElements.push_back(sceneElement);
        }
        // The face is set before the elements join the seat, so they enter the hand already
        // turned.
        for (const auto& element : elements) element->SetFace(0);
        seat->AddElements(&elements);
        for (SceneElement* sceneElement : sceneElements) DeactivateElement(sceneElement);
    }
}

void MenuService::DeactivateElement(SceneElement* element) {
    if (!element || element->IsDestroyed()) return;
    // Deselected before it is switched off, so an inactive object does not stay in the selection.
    element->DeselectElement();
    element->SetActive(false);
}

// Pulls elements out of a container and hands them to the element controller to be released on the
// table, without going through a seat.
void MenuService::DragFromContainerInternal(SceneElement* sceneElement, int32_t value) {
    IContainer* container = ContainerOf(sceneElement);
    ISceneUtil* util = _gameScene->Util();
    if (!container || !util) return;
    // Read before the pop, because the test below needs the original size. With 10 elements and a
    // value of 3 the container is released too, as 10 is above 5; with 5 elements it is not.
    const int32_t count = container->Count();
    Vec3 offset(0);
    // Without a collider the offset stays zero.
    if (auto collider = sceneElement->GetGameObject()->GetComponentInChildren<Collider>()) offset = collider->WorldBounds().Extents;
    auto released = util->PopFromContainer(*sceneElement, value, offset, false);
    // More than two elements stay behind: the container itself is dropped too.
    if (count > value + 2) released.push_back(sceneElement);
    if (_elementController) _elementController->ReleaseElements(released);
}

// Puts the element itself into the hand. No container is popped here, and neither the face nor the
// scene object is changed.
void MenuService::TakeToHand(SceneElement* element) {
    auto seat = CurrentSeat();
    auto domain = element ? element->DomainElement() : nullptr;
    if (!seat || !domain) return;
    const std::vector<std::shared_ptr<Element>> elements{domain};
    seat->AddElements(&elements);
}

int32_t MenuService::GetTakeCount() const {
    // A missing controller counts as 0. With 3 for decks and 5 for bags the result is 5.
    return std::max(_deckController ? _deckController->TakeCount() : 0, _bagController ? _bagController->TakeCount() : 0);
}

void MenuService::UpdateTakeCount(Element* element, int32_t newTakeCount) {
    if (!element) return;
    // The domain type decides which controller is told; an element that is neither deck nor bag is
    // ignored.
    if (dynamic_cast<Deck*>(element)) {
        if (_deckController) _deckController->UpdateTakeCount(*element, newTakeCount);
    } else if (dynamic_cast<Bag*>(element)) {
        if (_bagController) _bagController->UpdateTakeCount(*element, newTakeCount);
    }
}

void MenuService::UpdateElementActions(Element* element) {
    IGameElements* registry = _gameScene->Elements();
    // The signal carries a scene element, so an element that has none in the registry shows no
    // actions.
    SceneElement* sceneElement = element && registry ? registry->GetById(element->Id()) : nullptr;
    if (sceneElement && _showElementActionsSignal) _showElementActionsSignal->Dispatch(Shared(sceneElement));
}

// Reading the flag also clears it: after one true, the next call gives false until the flag is set
// again.
bool MenuService::DeckStackMod() { return std::exchange(_deckStackMod, false); }

// Shuffles the selected decks if the target is one of them, and the target alone if it is a deck
// outside the selection. A null target, or one that is no deck, leaves the selected decks to be
// shuffled.
void MenuService::ShuffleDeck(SceneElement* target) {
    std::vector<Deck*> sources;
    if (IGameElements* registry = _gameScene->Elements())
        for (SceneElement* selected : registry->GetSelected())
            if (auto* deck = IsKind(selected, GameElementType::Decks) ? dynamic_cast<Deck*>(selected->DomainElement().get())
                                                                       : nullptr)
                sources.push_back(deck);
    auto* targetDeck = target ? dynamic_cast<Deck*>(target->DomainElement().get()) : nullptr;
    if (targetDeck && std::find(sources.begin(), sources.end(), targetDeck) == sources.end()) sources = {targetDeck};
    for (Deck* deck : sources) deck->Shuffle();
    // On mobile the selection stays as it was.
    if (!Config::Instance().IsMobile()) DeselectIfSingle();
}

void MenuService::DeselectIfSingle() {
    IGameElements* registry = _gameScene->Elements();
    if (!registry) return;
    const auto selected = registry->GetSelected();
    // A larger selection is kept, so a group can be used again for the next command.
    if (selected.size() == 1)
        if (auto element = selected.front()->DomainElement()) element->Deselect();
}

// ---- Elements --------------------------------------------------------------------------------

void MenuService::LockSelected(SceneElement* target) { ChangeLockSelected(target, true); }
void MenuService::UnlockSelected(SceneElement* target) { ChangeLockSelected(target, false); }

// Passes on only the elements whose lock state would change, and leaves boards out.
void MenuService::ChangeLockSelected(SceneElement* target, bool doLock) {
    IGameScene::SceneElements kept;
    for (SceneElement* element : _gameScene->GetActiveSceneElements(target)) {
        auto domain = element ? element->DomainElement() : nullptr;
        if (!domain || domain->IsLocked() == doLock || IGameScene::KindOf(element) == GameElementType::Boards) continue;
        kept.push_back(element);
    }
    _gameScene->ChangeLock(doLock, kept);
    _gameScene->ChangeLockActive(doLock);
}

void MenuService::DeleteSelected(SceneElement* element) {
    auto domain = element ? element->DomainElement() : nullptr;
    if (!domain) return;
    std::vector<std::shared_ptr<Element>> chosen;
    // A locked board is deleted by itself and is not added to the selection, so selected elements
    // are not removed along with it.
    if (IGameScene::IsLockedBoard(domain.get())) {
        chosen.push_back(domain);
    } else {
        // Selecting the target first makes it part of the list read on the next line.
        domain->Select();
        chosen = DomainModelExtensions::GetSelected(_model);
    }
    auto confirmed = std::make_shared<Signal<>>();
    // Nothing is removed until the dialog confirms. The list is captured by value, so the elements
    // removed are those counted in the question, even if the selection changes in the meantime.
    confirmed->AddListener([this, chosen] {
        if (!chosen.empty()) Play(SystemSounds::item_delete);
        for (const auto& e : chosen) e->Remove();
    });
    if (_showAlertSignal)
        _showAlertSignal->Dispatch(std::make_shared<AlertDialogData>(AlertDialogs::RemoveNElements, confirmed, nullptr,
                                                                     static_cast<int32_t>(chosen.size()), false));
}

void MenuService::DuplicateSelected(SceneElement* element) {
    auto domain = element ? element->DomainElement() : nullptr;
    if (!domain) return;
    Play(SystemSounds::Click);
    // Selected first, so that the target is duplicated together with whatever else is selected.
    domain->Select();
    for (const auto& selected : DomainModelExtensions::GetSelected(_model)) selected->Duplicate();
}

void MenuService::FlipElement(SceneElement* target) { _gameScene->FlipActive(target); }

void MenuService::RotateElement(SceneElement* target, float angle) {
    if (_rotateElementSignal) _rotateElementSignal->Dispatch(Shared(target), angle);
}

void MenuService::LaunchDice(SceneDice* dice) {
    auto domain = dice ? dice->DomainElement() : nullptr;
    if (!domain) return;
    // LaunchActive receives no target, so the die has to be selected beforehand.
    domain->Select();
    if (_elementController) _elementController->LaunchActive();
}

void MenuService::SetDiceFace(SceneDice* dice, int32_t face) {
    Log::Debug("On SetDiceFace, element: {0}", dice ? dice->Id() : 0);
    std::vector<SceneElement*> targets;
    if (IGameElements* registry = _gameScene->Elements()) targets = registry->GetSelected();
    // Here a target outside the selection joins it and does not replace it: with two dice selected
    // and a third as the target, three are turned.
    if (dice && std::find(targets.begin(), targets.end(), dice) == targets.end()) targets.push_back(dice);
    // Flip takes an 8-bit face. Without this test 256 would be narrowed to 0 and show the wrong
    // face.
    if (face < 0 || face > 255) return;
    for (SceneElement* target : targets) {
        // The selection may be mixed; whatever is not a die is passed over.
        if (!IsKind(target, GameElementType::Dice)) continue;
        auto domain = target->DomainElement();
        // A flip to the face it shows runs no command: it only asks whether the player may.
        if (domain->Flip(domain->State()->BottomFace())) domain->Flip(static_cast<uint8_t>(face));
    }
}

void MenuService::ResetCounter(SceneElement* target) {
    // A target that is null or no counter is ignored.
    if (auto* counter = target ? dynamic_cast<Counter*>(target->DomainElement().get()) : nullptr) counter->SetValue(0);
}

void MenuService::ChangeCounter(SceneElement* target, int32_t delta) {
    if (auto* counter = target ? dynamic_cast<Counter*>(target->DomainElement().get()) : nullptr)
        counter->SetValue(counter->CounterState()->CounterValue() + delta);
}

void MenuService::ShowElementDetail(SceneElement* sceneElement) {
    if (sceneElement && _sceneController) _sceneController->ShowDetailForSelected(sceneElement->InputReciever());
}

void MenuService::UpdateCatalogElements(int64_t catalogElementId) {
    // Element ids are 32-bit: an id beyond them names no element of the table.
    if (catalogElementId < INT32_MIN || catalogElementId > INT32_MAX) return;
    ModelExtensions::UpgradeElements(_model, static_cast<int32_t>(catalogElementId));
}

bool MenuService::TableExist() const { return _model->Table() != nullptr; }

// ---- Seats and players -----------------------------------------------------------------------

void MenuService::TakeSeat(const std::shared_ptr<Seat>& seat) {
    if (!seat) return;
    // An occupied seat is refused, so this call does not displace the player sitting there.
    if (seat->PlayerId()) {
        Log::Error("{0} seat already has player. Fallback", seat->Color());
        return;
    }
    Log::Debug("Take {0} seat", seat->Color());
    seat->Join();
}

void MenuService::RemovePlayer(const std::shared_ptr<Seat>& seat) {
    if (!seat) return;
    if (seat->PlayerId()) seat->Leave();
    else Log::Error("{0} seat has no player. Fallback", seat->Color());
}

void MenuService::GiveHost(const std::shared_ptr<Player>& player) {
    if (player) player->PromoteToHost();
    else Log::Error("Can't promote null player to host. Fallback");
}

void MenuService::SetSeatColor(const std::shared_ptr<Seat>& seat, const Color& color) {
    // The click is heard even when no seat or colour adapter is there to apply the colour.
    Play(SystemSounds::Click);
    if (seat && _colorAdapter) seat->SetColor(_colorAdapter->ToSeatColor(color));
}

// Lists the colours a seat may change to: the available ones without its own and without those of
// other occupied seats. The colour of an empty seat is still offered.
std::vector<Color> MenuService::GetPlayersColors(const std::shared_ptr<Seat>& seat) const {
    std::vector<Color> offered;
    if (!seat || !_colorAdapter) return offered;
    std::vector<Color> taken;
    for (const auto& other : _model->Seats())
        if (other->HasPlayer() && other->Color() != seat->Color()) taken.push_back(_colorAdapter->ToColor(other->Color()));
    for (SeatColor color : SeatColorExtension::AvailableColors) {
        if (color == seat->Color()) continue;
        const Color c = _colorAdapter->ToColor(color);
        // The comparison uses the converted colours, so two seat colours that convert to the same
        // value appear once, and both are left out if one of them is taken.
        if (std::find(taken.begin(), taken.end(), c) == taken.end() && std::find(offered.begin(), offered.end(), c) == offered.end())
            offered.push_back(c);
    }
    return offered;
}

bool MenuService::IsLocalPlayerSeat(const std::shared_ptr<Seat>& seat) const {
    const auto& me = _model->CurrentPlayer();
    // The current player is tested first, as there may be none.
    return seat && me && seat->PlayerId() == me->Id();
}

int32_t MenuService::GetHandSize() const {
    auto seat = CurrentSeat();
    return seat ? seat->HandSize() : 0;
}

void MenuService::SetTextStatus(const std::shared_ptr<TextStatus>& status) {
    auto seat = CurrentSeat();
    // Without a seat, or with a seat that has no status object, the new status is dropped.
    if (seat && seat->UserTextStatus()) seat->UserTextStatus()->Set(status);
}

void MenuService::ShowCustomStatusDialog() {
    if (_windowManager) _windowManager->Show(GUIElements::CustomStatusPanel, ShowMethod::Simple, RenderCamera::PixelPerfect, true);
}

void MenuService::ShowDelegateButtons() {
    if (_showDelegateButtonsSignal) _showDelegateButtonsSignal->Dispatch();
}

void MenuService::ShakeSlots() {
    Play(SystemSounds::Card_shuffle);
    if (_shakeSlotsSignal) _shakeSlotsSignal->Dispatch();
}

// ---- Hand and interface ----------------------------------------------------------------------

void MenuService::HandSelectAll(bool select) {
    if (_handSelectAllSignal) _handSelectAllSignal->Dispatch(select);
}

void MenuService::SetHandVisible(bool isVisible) {
    if (_showHandSignal) _showHandSignal->Dispatch(isVisible);
}

// Without settings the interface is reported as not visible.
bool MenuService::IsInterfaceVisible() const { return _localSettings && _localSettings->IsInterfaceVisible(); }

void MenuService::TriggerInterface() {
    Play(SystemSounds::Click);
    if (!_localSettings) return;
    _localSettings->SetIsInterfaceVisible(!_localSettings->IsInterfaceVisible());
    // Read after the switch, so the analytics receive the new state and not the old one.
    if (_analytics) _analytics->SendContextMenuInterfacePressed(_localSettings->IsInterfaceVisible());
}

void MenuService::ShowHelp() {
    Play(SystemSounds::zoom);
    if (_showHelpSignal) _showHelpSignal->Dispatch(HelpMode::Defualt);
    if (_analytics) _analytics->SendContextMenuHelp();
}

void MenuService::ShowTableResolutionDialog() {
    Play(SystemSounds::Click);
    if (_windowManager)
        _windowManager->Show(GUIElements::TableResolution, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true);
}

// ---- Camera ----------------------------------------------------------------------------------

void MenuService::SetCameraZoom(float zoom) {
    Play(SystemSounds::zoom);
    // The camera is unlocked before the tween is requested, so that a lock does not stand in the
    // way of the move.
    UnlockCamera();
    ISceneCamera* camera = _gameScene->Camera();
    // Position, angle and rotation are passed on as they are now, so the tween changes the zoom
    // alone.
    if (camera && _tweenSceneCameraSignal)
        _tweenSceneCameraSignal->Dispatch(CameraSettingsData(camera->Position(), camera->Angle(), zoom, camera->Rotation()));
}

void MenuService::GotoZeroCamera() {
    Play(SystemSounds::go_to_saved_camera);
    UnlockCamera();
    if (_cameraPresetService) _cameraPresetService->GotoZeroCamera();
}

void MenuService::SetZeroCamera() {
    Play(SystemSounds::save_camera);
    if (_cameraPresetService) _cameraPresetService->SetZeroCamera();
}

void MenuService::ResetZeroCamera() {
    Play(SystemSounds::save_camera);
    if (_cameraPresetService) _cameraPresetService->ResetZeroCamera();
    // Comes after the reset, so the camera goes to the restored zero view and not the one just
    // discarded.
    GotoZeroCamera();
}

void MenuService::SaveLastCamera() {
    if (_cameraPresetService) _cameraPresetService->SaveLastCamera();
}

void MenuService::SaveCamera(int32_t presetNumber) {
    UnlockCamera();
    // Menu numbers start at 1 and the service's indices at 0, so preset 1 is stored at index 0.
    // Going to and removing a preset use the same shift.
    if (_cameraPresetService) _cameraPresetService->SaveCameraPreset(presetNumber - 1);
}

void MenuService::GoToCamera(int32_t presetNumber) {
    UnlockCamera();
    if (_cameraPresetService) _cameraPresetService->GotoCameraPreset(presetNumber - 1);
}

void MenuService::RemoveCamera(int32_t presetNumber) {
    if (_cameraPresetService) _cameraPresetService->RemoveCameraPreset(presetNumber - 1);
}

// Tells whether a numbered slot holds a real view. With 3 slots, number 3 reads index 2 and number
// 4 gives false.
bool MenuService::IsCameraPresetSaved(int32_t presetNumber) const {
    const auto& me = _model->CurrentPlayer();
    if (presetNumber <= 0 || !me) return false;
    auto presets = me->CameraPresets();
    if (!presets || static_cast<int32_t>(presets->size()) < presetNumber) return false;
    const auto& preset = (*presets)[static_cast<size_t>(presetNumber - 1)];
    if (!preset) return false;
    // One value away from zero is enough to count as saved; the position is consulted only when
    // all three are about zero.
    if (!Approximately(preset->Zoom, 0) || !Approximately(preset->Rotation, 0) || !Approximately(preset->Angle, 0))
        return true;
    // An all-zero preset is an empty one.
    return !preset->Position.IsMatch(Vector3(0, 0, 0));
}

int32_t MenuService::GetCameraPresetsTotal() const {
    const auto& me = _model->CurrentPlayer();
    auto presets = me ? me->CameraPresets() : nullptr;
    // Counts slots, including empty ones; IsCameraPresetSaved tells which of them are filled.
    return presets ? static_cast<int32_t>(presets->size()) : 0;
}

// Collects the first camera preset of each seat, in the order of the seat list.
std::vector<std::shared_ptr<CameraSettings>> MenuService::GetSeatsCameras() const {
    const auto seats = _model->Seats();
    std::vector<std::shared_ptr<CameraSettings>> cameras;
    if (seats.empty()) return cameras;
    int32_t n = 0;
    // The highest position number sets how many entries are wanted. With positions 1, 2 and 5 in a
    // list of three seats this gives 5, which is then cut to 3.
    for (const auto& seat : seats) n = std::max(n, seat->PositionNo());
    // Seats are numbered from 1, but a received list may have gaps: never past its end.
    n = std::min(n, static_cast<int32_t>(seats.size()));
    for (int32_t i = 0; i < n; ++i) {
        const auto& presets = seats[static_cast<size_t>(i)]->CameraPresets();
        // A seat without presets still adds a null, so an index in the result matches the same
        // index in the seat list.
        cameras.push_back(presets.empty() ? nullptr : presets.front());
    }
    return cameras;
}

// ---- Helpers ---------------------------------------------------------------------------------

void MenuService::Play(SystemSounds sound) const {
    if (_audioManager) _audioManager->PlaySystemSound(sound);
}

void MenuService::UnlockCamera() const {
    if (ISceneCamera* camera = _gameScene->Camera()) camera->Unlock();
}

// Null when there is no current player or the player has no seat, so callers test the result
// before using it.
std::shared_ptr<Seat> MenuService::CurrentSeat() const {
    const auto& me = _model->CurrentPlayer();
    return me ? me->Seat() : nullptr;
}

}  // namespace cv
