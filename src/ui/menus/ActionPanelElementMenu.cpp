/*
 * Turns the state of one table element into a list of panel entries. Build first settles whether
 * there is a target to describe, adds the entries that depend on general permissions, lets
 * AddByType add those of the element's kind, and ends with the stacking toggle when there is a
 * drop target. What is offered, with its icon and label, is fixed at build time, while the
 * callbacks look their objects up again at the press.
 */
#include "ui/menus/ActionPanelElementMenu.h"

#include <string>

#include "base/SaturatingAdd.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Counter.h"
#include "model/elements/Musicbox.h"
#include "model/elements/PictureCounter.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneCounter.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ContainerBehaviourInfoExtenstion.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

using Ext = ContainerBehaviourInfoExtenstion;

bool IsGameMode(ModelMode mode) { return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame; }

std::shared_ptr<ActionPanelElement> Entry(int32_t icon, std::function<void()> callback, std::string value = {},
                                          bool info = false) {
    return std::make_shared<ActionPanelElement>("", icon, std::move(callback), std::move(value), info);
}
std::shared_ptr<ActionPanelElement> InfoTile(int32_t icon, std::string value) {
    return std::make_shared<ActionPanelElement>("", icon, nullptr, std::move(value), true);
}

// The action on the target as it is at the press; nothing once it is gone.
// The service is kept weakly: the panel's window is held by the window manager the service
// holds.
template <class F>
std::function<void()> OnTarget(const std::shared_ptr<MenuService>& service, const Handle<SceneElement>& target, F action) {
    return [weak = std::weak_ptr<MenuService>(service), target, action] {
        // Both locks are held in locals until the action returns, so the references passed to it
        // stay valid throughout.
        auto live = target.Lock();
        auto menus = weak.lock();
        if (live && menus) action(*menus, *live);
    };
}

// "+" before a change of 0 or more; a negative one carries its own sign.
std::string SignedChange(int32_t delta) { return (delta >= 0 ? "+" : "") + std::to_string(delta); }

}  // namespace

ActionPanelElementMenu::ActionPanelElementMenu(const std::shared_ptr<SceneElement>& target,
                                               std::shared_ptr<MenuService> menuService,
                                               std::shared_ptr<ILocalizer> localizer,
                                               const std::shared_ptr<SceneElement>& dropTarget)
    : _target(target), _menuService(std::move(menuService)), _localizer(std::move(localizer)), _dropTarget(dropTarget) {}

std::optional<ActionPanelElementMenu::Entries> ActionPanelElementMenu::Build() {
    auto target = _target.Lock();
    // No value at all means there is nothing to describe, which differs from an empty list of
    // entries. AddByType relies on this check when it uses the service.
    if (!target || !_menuService) return std::nullopt;
    auto domain = target->DomainElement();
    if (!domain) return std::nullopt;
    Entries entries;
    const auto service = _menuService;
    // The callbacks capture copies of this handle and not the builder, so the entries may outlive
    // the builder.
    const Handle<SceneElement> handle = _target;
    auto onTarget = [&](auto action) { return OnTarget(service, handle, action); };
    Model* model = service->DomainModel();
    // Without a model the mode is Undefined, which counts neither as a game mode nor as an editing
    // one, so the entries that require either are left out.
    const ModelMode mode = model ? model->Mode() : ModelMode::Undefined;
    const GameElementType type = IGameScene::KindOf(domain.get());
    const auto& manifest = domain->Manifest();

    if (manifest && manifest->Representation == RepresentationType::FlatReconstruction)
        entries.push_back(Entry(3, onTarget([](MenuService& s, SceneElement& e) { s.ShowElementDetail(&e); })));
    if (IGameScene* scene = service->GameScene()) {
        // The tile appears from two active elements upwards: one gives no tile, three give a tile
        // reading "3".
        const size_t active = scene->GetActiveSceneElements(target.get()).size();
        if (active >= 2) entries.push_back(InfoTile(20, std::to_string(active)));
    }
    // Both the interface and the kind must match, so a container of another kind gets neither the
    // count tile nor the take count button.
    if (auto* container = dynamic_cast<IContainer*>(domain.get());
        container && (type == GameElementType::Decks || type == GameElementType::Bags)) {
        entries.push_back(InfoTile(type == GameElementType::Bags ? 17 : 18, std::to_string(container->Count())));
        // The label shows the take count as it was at build time, while the press reads the count
        // again: with 4 stored, it asks for 5. The add saturates, so a count at the integer limit
        // does not wrap to a negative one.
        entries.push_back(Entry(28, onTarget([](MenuService& s, SceneElement& e) {
                                    if (auto element = e.DomainElement())
                                        s.UpdateTakeCount(element.get(), SaturatingAdd(s.GetTakeCount(), 1));
                                }),
                                std::to_string(service->GetTakeCount())));
    }
    if (type != GameElementType::Boards && domain->AllowLockSwitch()) {
        // The state at build time picks the icon and the action together. Each action is a
        // definite lock or unlock and not a toggle, so the press asks for what the icon showed.
        const bool locked = domain->State()->Locked();
        auto entry = locked ? Entry(5, onTarget([](MenuService& s, SceneElement& e) { s.UnlockSelected(&e); }))
                            : Entry(6, onTarget([](MenuService& s, SceneElement& e) { s.LockSelected(&e); }));
        // Entry leaves the name empty, so it is filled in afterwards for this pair.
        entry->Name = locked ? "context_menu_element_unlock" : "context_menu_element_lock";
        entries.push_back(entry);
    }
    // Dice and music boxes are left out because AddByType gives them flip buttons with their own
    // icons and conditions; without this they could get two.
    if (domain->AllowFlip() && type != GameElementType::Dice && type != GameElementType::Musicboxes)
        entries.push_back(Entry(1, onTarget([](MenuService& s, SceneElement& e) { s.FlipElement(&e); })));
    if (domain->AllowRotate() && type != GameElementType::Bags) {
        // Makes the action for one direction. The angle is read from the element's behaviour at
        // the press and multiplied by the sign, so a Rotation of 45 turns by 45 or by -45.
        auto rotate = [](float sign) {
            return [sign](MenuService& s, SceneElement& e) {
                if (auto element = e.DomainElement())
                    s.RotateElement(&e, sign * static_cast<float>(element->ConstBehaviour().Rotation()));
            };
        };
        entries.push_back(Entry(16, onTarget(rotate(1))));
        // Music boxes and both kinds of counter keep only the positive turn added above.
        if (type != GameElementType::Musicboxes && type != GameElementType::Counters &&
            type != GameElementType::PictureCounters)
            entries.push_back(Entry(15, onTarget(rotate(-1))));
    }
    // The order of the tests matters: IsGameMode fails for the Undefined mode of a missing model,
    // so model is not dereferenced when null. An empty deck offers neither drawing nor dealing.
    if (auto deck = std::dynamic_pointer_cast<Deck>(domain); deck && IsGameMode(mode) && model->Setup() &&
                                                              model->Setup()->AllowHand && !deck->DeckState()->Elements().empty()) {
        const DeckBehaviourInfo& behaviour = domain->ConstBehaviour().DeckBehaviour;
        // The deck's behaviour and the elements in it must both agree. The press takes exactly one
        // element.
        if (Ext::IsDrawAllowed(&behaviour) && deck->IsElementsAllowDraw())
            entries.push_back(Entry(13, onTarget([](MenuService& s, SceneElement& e) { s.TakeElementsFixed(&e, 1); })));
        if (Ext::IsDealAllowed(&behaviour) && deck->IsElementsAllowDeal())
            entries.push_back(Entry(19, onTarget([](MenuService& s, SceneElement& e) {
                                        if (auto* container = dynamic_cast<IContainer*>(e.DomainElement().get()))
                                            s.GiveElementsFixed(container, 1);
                                    })));
    }
    // The order of the vector is the display order, so the entries of the kind come after the
    // general ones and before the stacking toggle.
    AddByType(entries, *target);
    if (_dropTarget) {
        // A new entry's ToggleValue begins as false, so the service's own mod is reset with every
        // build for the two to start together.
        service->ResetDeckStackMod();
        std::weak_ptr<MenuService> weak = service;
        entries.push_back(std::make_shared<ActionPanelElement>(
            "", 26,
            [weak] {
                if (auto menus = weak.lock()) menus->ToggleDeckStackMod();
            },
            "", false, true));
    }
    return entries;
}

// Adds the entries particular to the element's kind. Call it only after Build's checks: the
// service and the domain element are used here without being tested.
void ActionPanelElementMenu::AddByType(Entries& entries, SceneElement& target) {
    auto domain = target.DomainElement();
    const auto service = _menuService;
    const Handle<SceneElement> handle = _target;
    Model* model = service->DomainModel();
    const ModelMode mode = model ? model->Mode() : ModelMode::Undefined;
    // In these two modes a music box's flip and a hidden area's switch are offered even when the
    // element's own permission is off.
    const bool editing = mode == ModelMode::Preview || mode == ModelMode::Setup;
    auto onTarget = [&](auto action) { return OnTarget(service, handle, action); };
    switch (IGameScene::KindOf(domain.get())) {
        case GameElementType::Musicboxes:
            // The icon follows the face at build time: 9 for a non-zero BottomFace, 10 for zero.
            // The action is the same flip either way.
            if (std::dynamic_pointer_cast<Musicbox>(domain) && (editing || domain->AllowFlip()))
                entries.push_back(Entry(domain->State()->BottomFace() != 0 ? 9 : 10,
                                        onTarget([](MenuService& s, SceneElement& e) { s.FlipElement(&e); })));
            break;
        case GameElementType::Counters: {
            auto counter = std::dynamic_pointer_cast<Counter>(domain);
            if (!counter) break;
            // The counter's value at the press, stepped; the counter itself goes with its element.
            auto step = [handle](int32_t n) -> std::function<void()> {
                // Works on the model's counter directly, without the service, so only the target
                // has to be alive at the press.
                return [handle, n] {
                    auto live = handle.Lock();
                    auto element = live ? std::dynamic_pointer_cast<Counter>(live->DomainElement()) : nullptr;
                    // A value of 7 stepped by -10 becomes -3; one within 100 of the upper limit
                    // stepped by 100 stops at the limit.
                    if (element) element->SetValue(SaturatingAdd(element->CounterState()->CounterValue(), n));
                };
            };
            entries.push_back(Entry(8, onTarget([](MenuService& s, SceneElement& e) { s.ResetCounter(&e); })));
            entries.push_back(Entry(11, step(1)));
            entries.push_back(Entry(12, step(-1)));
            // The tile needs the scene's counter, since the change is kept there. A change of 3
            // reads "+3", 0 reads "+0" and -3 reads "-3".
            if (auto* sceneCounter = dynamic_cast<SceneCounter*>(&target))
                entries.push_back(InfoTile(27, SignedChange(sceneCounter->ValueDelta())));
            // The larger steps carry the bare amount as their label for both directions; the icon
            // alone tells adding (11) from subtracting (12).
            entries.push_back(Entry(11, step(10), "10"));
            entries.push_back(Entry(12, step(-10), "10"));
            entries.push_back(Entry(11, step(100), "100"));
            entries.push_back(Entry(12, step(-100), "100"));
            break;
        }
        case GameElementType::HiddenAreas:
            if (auto area = std::dynamic_pointer_cast<HiddenArea>(domain); area && (editing || area->AllowInteract())) {
                // The entry must not keep the area alive, so it holds it weakly and a press after
                // its removal does nothing.
                std::weak_ptr<HiddenArea> weak = area;
                entries.push_back(Entry(area->CurrentState() == HiddenAreaState::Visible ? 24 : 25, [weak] {
                    if (auto live = weak.lock()) live->ToggleShowContent();
                }));
            }
            break;
        case GameElementType::Decks:
            if (auto deck = std::dynamic_pointer_cast<Deck>(domain); deck && deck->IsElementsAllowShuffle())
                entries.push_back(Entry(2, onTarget([](MenuService& s, SceneElement& e) { s.ShuffleDeck(&e); })));
            break;
        case GameElementType::PictureCounters:
            if (auto counter = std::dynamic_pointer_cast<PictureCounter>(domain)) {
                std::weak_ptr<PictureCounter> weak = counter;
                // Only the random choice depends on a permission; the two step buttons below are
                // added for every picture counter.
                if (counter->AllowRandomize())
                    entries.push_back(Entry(2, [weak] {
                        if (auto live = weak.lock()) live->Randomize();
                    }));
                // The counter wraps the value round its pictures; without pictures it does nothing.
                auto step = [weak](int32_t n) -> std::function<void()> {
                    return [weak, n] {
                        if (auto live = weak.lock()) live->SetValue(SaturatingAdd(live->CounterState()->CounterValue(), n));
                    };
                };
                entries.push_back(Entry(11, step(1)));
                entries.push_back(Entry(12, step(-1)));
            }
            break;
        case GameElementType::Dice:
            // Dice entries are limited to the game modes and to a die that is unlocked when the
            // panel is built.
            if (IsGameMode(mode) && !domain->State()->Locked() && dynamic_cast<SceneDice*>(&target)) {
                const BehaviourInfo& behaviour = domain->ConstBehaviour();
                if (behaviour.DiceBehaviour.AllowRoll)
                    entries.push_back(Entry(0, onTarget([](MenuService& s, SceneElement& e) {
                                                // The action receives a plain SceneElement, so the
                                                // cast is repeated to get the die that LaunchDice
                                                // takes.
                                                if (auto* die = dynamic_cast<SceneDice*>(&e)) s.LaunchDice(die);
                                            })));
                // Rolling and flipping are independent, so a die may show both buttons, one or
                // neither. This reads the behaviour's flag, not the element's AllowFlip() that the
                // general flip button uses.
                if (behaviour.AllowFlip)
                    entries.push_back(Entry(4, onTarget([](MenuService& s, SceneElement& e) { s.FlipElement(&e); }), "+1"));
            }
            break;
        default: break;
    }
}

}  // namespace cv
