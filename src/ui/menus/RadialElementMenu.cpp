/*
 * Builds the radial menu of one scene element. Build checks the request, the mode and the element,
 * then a short-lived Builder appends items in groups: flip, show and rotate, then setup or dealing
 * items, then items by kind, then the lock. If there are items, the window opens and the camera is
 * locked. The callbacks run after the Builder is gone, so they capture weak pointers, handles and
 * copied values and look their targets up again when chosen. Dealing items come before the take
 * item, which may use the default they leave.
 */
#include "ui/menus/RadialElementMenu.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>

#include "app/ContextMenuData.h"
#include "app/IWindowsManager.h"
#include "core/DomainModelExtensions.h"
#include "engine/runtime/IEngineLog.h"
#include "engine/scene/Handle.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/GameBoard.h"
#include "model/elements/Musicbox.h"
#include "model/elements/PictureCounter.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ContainerBehaviourInfoExtenstion.h"
#include "service/records/ManifestInfo.h"
#include "ui/menus/radial/RadialMenuView.h"

namespace cv {
namespace {

using Ext = ContainerBehaviourInfoExtenstion;
using Service = std::shared_ptr<MenuService>;
using Target = Handle<SceneElement>;

constexpr int32_t MaxCount = 24;

// In these modes the element's behaviour record and its permissions decide most count items;
// elsewhere the menu offers them more freely.
bool IsGameMode(ModelMode mode) { return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame; }

// 1 below 1, x above x, else c: an entry -1 gives -1 for any count of 1 or more.
int32_t ClampCount(int32_t c, int32_t x) { return c < 1 ? 1 : (c > x ? x : c); }

// A count item: the values shown and, for each, the list entry that first gave it.
struct Options {
    // Set when the values are a range instead of the list's own entries. Clamped does not describe
    // Values then, so check this flag before using Clamped to choose a default.
    bool Range = false;
    std::vector<int32_t> Values;
    std::vector<int32_t> Sources;
    // The clamped list, repeats kept.
    std::vector<int32_t> Clamped;
};

// The upper bound is kept between 1 and MaxCount: 60 elements give 24, and an empty container
// gives 1.
std::vector<int32_t> RangeValues(int32_t count) {
    return ContextMenuBase::FillRange(1, std::clamp(count, 1, MaxCount), true);
}

// A behaviour's count list turned into an item for a container of `count` elements; none
// when the list gives no item. `belowOneGivesItem`: an explicit list whose first clamped
// entry is below 1 is still offered (the bags' dealing lists).
std::optional<Options> OptionList(const std::vector<int32_t>& list, int32_t count, bool belowOneGivesItem) {
    Options options;
    for (int32_t x : list) options.Clamped.push_back(ClampCount(count, x));
    // An empty list is treated like a first entry of 0.
    const int32_t first = options.Clamped.empty() ? 0 : options.Clamped.front();
    // Only the first entry selects a range: with 10 elements, {-1, 5} becomes RangeValues(10) and
    // the 5 is dropped. With 0 elements ClampCount turns -1 into 1, so the list counts as
    // explicit.
    if (first <= -1) {
        options.Range = true;
        options.Values = RangeValues(count);
        options.Sources = options.Values;
        return options;
    }
    if (!belowOneGivesItem && first < 1) return std::nullopt;
    for (size_t i = 0; i < options.Clamped.size(); ++i) {
        const int32_t value = options.Clamped[i];
        // Clamping can make entries equal, and the first one wins. For {2, 5, 10} and 4 elements,
        // Clamped is {2, 4, 4}, Values is {2, 4} and Sources is {2, 5}.
        if (std::find(options.Values.begin(), options.Values.end(), value) != options.Values.end()) continue;
        options.Values.push_back(value);
        options.Sources.push_back(list[i]);
    }
    return options;
}

// The distinct values, ascending (not clamped).
std::vector<int32_t> SortedDistinct(std::vector<int32_t> values) {
    // Sorting must come first because std::unique removes only neighbouring repeats: {3, 1, 3}
    // becomes {1, 3}.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Maps a chosen position to its value. A position outside the list, -1 included, gives none, and
// the callbacks then do nothing.
std::optional<int32_t> At(const std::vector<int32_t>& values, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return std::nullopt;
    return values[static_cast<size_t>(i)];
}

SceneElement* Live(const Target& target) { return target.Get(); }

// The operations a count item can run, on the container or on the element.
enum class CountAction { GiveFixed, TakeFixed, GiveMax, TakeMax, Drag };

// Runs when a count is chosen, so the element and its container are looked up afresh. The give
// actions need the domain element to be an IContainer and otherwise do nothing, while take and
// drag hand the scene element itself to the service.
void RunCount(MenuService& service, const Target& target, CountAction action, int32_t n) {
    SceneElement* element = Live(target);
    if (!element) return;
    auto* container = dynamic_cast<IContainer*>(element->DomainElement().get());
    switch (action) {
        case CountAction::GiveFixed:
            if (container) service.GiveElementsFixed(container, n);
            break;
        case CountAction::GiveMax:
            if (container) service.GiveElementsMax(container, n);
            break;
        case CountAction::TakeFixed: service.TakeElementsFixed(element, n); break;
        case CountAction::TakeMax: service.TakeElementsMax(element, n); break;
        case CountAction::Drag: service.DragFromContainer(element, n); break;
    }
}

// Gathers the items of one element and is used up within Build. It keeps strong pointers and a
// plain reference to the menu, so a callback stored in an item must not capture this.
class Builder {
public:
    // The element and its domain element must not be null, as Build has checked. Members
    // initialise in declaration order: _element takes over the moved parameter first, then _target
    // and _domain read the member.
    Builder(RadialElementMenu& menu, Service service, std::shared_ptr<SceneElement> element, ModelMode mode)
        : _menu(menu),
          _service(std::move(service)),
          _element(std::move(element)),
          _target(_element),
          _domain(_element->DomainElement()),
          _mode(mode),
          _gameRules(IsGameMode(mode)),
          _type(IGameScene::KindOf(_domain.get())),
          _effectiveType(_domain->GetElementType()) {}

    // The calls set the order of the items. Dealing must precede AddGroupC, since AddDeckDealing
    // leaves _runningDefault for AddTakeFromContainer.
    void AddAll() {
        AddGroupA();
        if (_mode == ModelMode::Setup) {
            AddSetupItems();
            // A board is complete here: AddSetupItems has already given it its own lock item, and
            // AddGroupC has no case for boards.
            if (_type == GameElementType::Boards) return;
        } else if (_gameRules) {
            AddDealingItems();
        }
        AddGroupC();
        // An undefined mode gets neither setup nor dealing items but can still get this one.
        if (_mode != ModelMode::Preview && _type != GameElementType::Boards) AddLockItem();
    }

private:
    // The items keep the service weakly: the menu's window, which holds them, is held by the
    // window manager the service holds.
    std::weak_ptr<MenuService> Weak() const { return _service; }

    // The action is copied into the callback and receives the live service and element as
    // arguments. It is skipped when either is gone.
    template <class F>
    void Graphical(const std::string& key, int32_t icon, F action) {
        _menu.AddGraphicalElement(key, icon, [service = Weak(), target = _target, action] {
            auto live = service.lock();
            SceneElement* element = Live(target);
            if (live && element) action(*live, *element);
        });
    }

    // A numeric count item whose action passes the count at the chosen position.
    void CountItem(const std::string& key, int32_t icon, std::vector<int32_t> values, std::vector<int32_t> passed,
                   int32_t defaultIndex, CountAction action) {
        // The two lists must run in parallel, because the position picked among the shown values
        // indexes the passed ones. For a bag's entry of 5 with 3 elements left, the item shows 3
        // and passes 5.
        _menu.AddComplexNumericMenuElement(
            key, icon,
            [service = Weak(), target = _target, passed, action](int32_t i) {
                auto live = service.lock();
                if (auto n = At(passed, i); n && live) RunCount(*live, target, action, *n);
            },
            std::move(values), defaultIndex, false);
    }

    void AddGroupA() {
        // Music boxes are left out because AddMusicbox offers their flip under its own label. A
        // deck needs the permission of its cards as well as its own.
        const bool flipAllowed = _type != GameElementType::Musicboxes && _domain->AllowFlip() &&
                                 (_type != GameElementType::Decks || (_deck && _deck->IsElementsAllowFlip()));
        if (flipAllowed) Graphical("context_menu_flip_element", 7, [](MenuService& s, SceneElement& e) { s.FlipElement(&e); });

        if (auto area = std::dynamic_pointer_cast<HiddenArea>(_domain);
            area && _type == GameElementType::HiddenAreas && area->AllowInteract()) {
            // The face read here only picks the label and icon. The callback toggles whatever
            // state the area has when the item is chosen.
            const bool hidden = area->State()->BottomFace() == 1;
            std::weak_ptr<HiddenArea> weak = area;
            _menu.AddGraphicalElement(hidden ? "context_menu_hidden_area_show" : "context_menu_hidden_area_hide",
                                      hidden ? 22 : 11, [weak] {
                                          if (auto live = weak.lock()) live->ToggleShowContent();
                                      });
        }

        // The deck test goes by _effectiveType here, while the flip test above goes by _type. A
        // locked board gets no rotate item.
        const bool rotateAllowed = _domain->AllowRotate() && !IGameScene::IsLockedBoard(_domain.get()) &&
                                   (_effectiveType != GameElementType::Decks || (_deck && _deck->IsElementsAllowRotate()));
        if (rotateAllowed) {
            // Labels and angles come from the same table, so the position of a chosen label is
            // also the position of its angle. The callback keeps its own copy of the values.
            auto table = RadialElementMenu::RotationTable(*_domain, _gameRules);
            _menu.AddComplexTextMenuElement(
                "context_menu_rotate_element", 19,
                [service = Weak(), target = _target, values = table.Values](int32_t i) {
                    auto live = service.lock();
                    SceneElement* element = Live(target);
                    if (auto angle = At(values, i); angle && element && live)
                        live->RotateElement(element, static_cast<float>(*angle));
                },
                table.Labels, 4, std::nullopt);
        }
    }

    void AddSetupItems() {
        Graphical("context_menu_remove_elements", 31, [](MenuService& s, SceneElement& e) { s.DeleteSelected(&e); });
        if (_type != GameElementType::Bags && _type != GameElementType::Decks)
            Graphical("context_menu_duplicate_elements", 30, [](MenuService& s, SceneElement& e) { s.DuplicateSelected(&e); });
        if (auto board = std::dynamic_pointer_cast<GameBoard>(_domain); board && _type == GameElementType::Boards) {
            // The callback captures this value and sets its opposite, so the item does what its
            // label said even if the board's lock has changed since the menu was built.
            const bool locked = board->Locked();
            std::weak_ptr<GameBoard> weak = board;
            _menu.AddGraphicalElement(locked ? "context_menu_board_unlock" : "context_menu_board_lock", locked ? 27 : 13,
                                      [weak, locked] {
                                          if (auto live = weak.lock()) live->SetLocked(!locked);
                                      });
        }
    }

    void AddDealingItems() {
        Model* model = _service->DomainModel();
        const auto& setup = model ? model->Setup() : nullptr;
        auto* container = dynamic_cast<IContainer*>(_domain.get());
        // Dealing needs a setup that allows hands and a container holding at least one element, so
        // the counts passed on below are 1 or more.
        if (!setup || !setup->AllowHand || !container || container->Count() < 1) return;
        // The kind of the container's own element must agree with the cast; a mismatch adds no
        // dealing items.
        const GameElementType own = Element::GetElementType(container->Element().get());
        if (auto bag = std::dynamic_pointer_cast<Bag>(_domain); bag && own == GameElementType::Bags)
            AddBagDealing(container->Count());
        else if (_deck && own == GameElementType::Decks)
            AddDeckDealing(container->Count());
    }

    void AddBagDealing(int32_t count) {
        const BagBehaviourInfo& behaviour = _domain->ConstBehaviour().BagBehaviour;
        struct Row {
            const char* Key;
            int32_t Icon;
            bool Allowed;
            const CountList& List;
            CountAction Action;
            const char* Trace;
        };
        // The rows are independent, so a bag that allows all four actions can get four items. In a
        // deck, a usable exact list rules out its "up to" counterpart.
        const Row rows[] = {
            {"context_menu_give_x_elements", 3, Ext::IsDealAllowed(&behaviour), behaviour.Deal, CountAction::GiveFixed, nullptr},
            {"context_menu_take_x_elements", 4, Ext::IsDrawAllowed(&behaviour), behaviour.Draw, CountAction::TakeFixed, nullptr},
            {"context_menu_give_max_x_elements", 6, Ext::IsDealUpToAllowed(&behaviour), behaviour.DealUpTo,
             CountAction::GiveMax, "IsDealUpToAllowed"},
            {"context_menu_take_max_x_elements", 5, Ext::IsDrawUpToAllowed(&behaviour), behaviour.DrawUpTo,
             CountAction::TakeMax, "IsDrawUpToAllowed"},
        };
        for (const Row& row : rows) {
            if (!row.Allowed) continue;
            if (row.Trace)
                IEngineLog::Default()->Log(std::string("<color=red>BAG <color=yellow>") + row.Trace + " = True</color></color>");
            // Permission and list are separate conditions: an allowed action without a list adds
            // no item.
            if (!row.List) continue;
            auto options = OptionList(*row.List, count, true);
            if (!options) continue;
            CountItem(row.Key, row.Icon, options->Values, options->Sources, 1, row.Action);
        }
    }

    // Give, then take; the running default they leave goes to the take-from-container item.
    void AddDeckDealing(int32_t count) {
        // The deck's checks write its own lists from its cards' lists (and may give it a
        // record of its own), so each list is read after its check.
        auto lists = [this]() -> const DeckBehaviourInfo& { return _domain->ConstBehaviour().DeckBehaviour; };
        // An allowed Deal list rules out the "up to" branch even when OptionList makes no item of
        // it. The draw half below follows the same rule.
        if (_deck->IsElementsAllowDeal() && lists().Deal) {
            if (auto options = OptionList(*lists().Deal, count, false)) {
                const int32_t defaultIndex =
                    !options->Range && options->Clamped.size() == 1 ? options->Clamped.front() : 1;
                _runningDefault = defaultIndex;
                // The shown values are also the ones passed, so a deck's service call gets the
                // clamped count, unlike a bag's, which gets the original entry.
                CountItem("context_menu_give_x_elements", 3, options->Values, options->Values, defaultIndex,
                          CountAction::GiveFixed);
            }
        } else if (_deck->IsElementsAllowDealUpTo() && lists().DealUpTo) {
            UpToItem(*lists().DealUpTo, count, "context_menu_give_max_x_elements", 6, CountAction::GiveMax, true);
        }
        if (_deck->IsElementsAllowDraw() && lists().Draw) {
            if (auto options = OptionList(*lists().Draw, count, false)) {
                int32_t defaultIndex = 1;
                if (!options->Range) {
                    if (options->Clamped.size() == 1) _runningDefault = options->Clamped.front();
                    defaultIndex = _runningDefault;
                }
                CountItem("context_menu_take_x_elements", 4, options->Values, options->Values, defaultIndex,
                          CountAction::TakeFixed);
            }
        } else if (_deck->IsElementsAllowDrawUpTo() && lists().DrawUpTo) {
            UpToItem(*lists().DrawUpTo, count, "context_menu_take_max_x_elements", 5, CountAction::TakeMax, false);
        }
    }

    // An "up to" list of a deck: its distinct values ascending, or the range when the
    // smallest is negative; nothing when it is 0.
    void UpToItem(const std::vector<int32_t>& list, int32_t count, const char* key, int32_t icon, CountAction action,
                  bool give) {
        // Sorting lets a negative entry anywhere in the list select the range, where OptionList
        // looks only at the first. Explicit values are not limited by the count: {5, 2, 5} offers
        // 2 and 5 even with 3 cards left.
        const auto values = SortedDistinct(list);
        if (values.empty() || values.front() == 0) return;
        if (values.front() <= -1) {
            // A take range leaves the default as the give item set it.
            if (give) _runningDefault = 1;
            const auto range = RangeValues(count);
            CountItem(key, icon, range, range, 1, action);
            return;
        }
        _runningDefault = values.front();
        CountItem(key, icon, values, values, values.front(), action);
    }

    void AddGroupC() {
        switch (_type) {
            case GameElementType::Musicboxes: AddMusicbox(); break;
            case GameElementType::Counters: AddCounter(); break;
            case GameElementType::Decks:
                // Outside the game modes shuffling is offered without asking the deck.
                if (!_gameRules || (_deck && _deck->IsElementsAllowShuffle()))
                    Graphical("context_menu_deck_shuffle", 25, [](MenuService& s, SceneElement& e) { s.ShuffleDeck(&e); });
                AddTakeFromContainer();
                break;
            case GameElementType::Bags: AddTakeFromContainer(); break;
            case GameElementType::Dice: AddDice(); break;
            case GameElementType::PictureCounters: AddPictureCounter(); break;
            default: break;
        }
    }

    void AddMusicbox() {
        if (!std::dynamic_pointer_cast<Musicbox>(_domain)) return;
        // Preview and setup offer the item whatever AllowFlip says. Other modes require it,
        // because the item works by flipping the element.
        if (_mode != ModelMode::Preview && _mode != ModelMode::Setup && !_domain->AllowFlip()) return;
        const bool playing = _domain->State()->BottomFace() != 0;
        Graphical(playing ? "context_menu_musicdisc_play" : "context_menu_musicdisc_stop", playing ? 15 : 34,
                  [](MenuService& s, SceneElement& e) { s.FlipElement(&e); });
    }

    void AddCounter() {
        // These are changes, not target values: the callback passes the one at the chosen position
        // to ChangeCounter as the delta.
        auto values = ContextMenuBase::FillRange(-12, 12, true);
        _menu.AddComplexNumericMenuElement(
            "context_menu_modify_counter", 14,
            [service = Weak(), target = _target, values](int32_t i) {
                auto live = service.lock();
                SceneElement* element = Live(target);
                if (auto delta = At(values, i); delta && element && live) live->ChangeCounter(element, *delta);
            },
            values, -1, true);
        Graphical("context_menu_reset_counter", 17, [](MenuService& s, SceneElement& e) { s.ResetCounter(&e); });
    }

    // Outside the game modes a container with at least one element gets a plain range. Under game
    // rules the behaviour's Take list decides, and without permission or a list there is no item.
    void AddTakeFromContainer() {
        auto* container = dynamic_cast<IContainer*>(_domain.get());
        if (!container) return;
        const int32_t count = container->Count();
        std::optional<Options> options;
        int32_t explicitDefault = 1;
        if (!_gameRules) {
            if (count < 1) return;
            options = Options{true, RangeValues(count), RangeValues(count), {}};
        } else if (_type == GameElementType::Bags) {
            if (!std::dynamic_pointer_cast<Bag>(_domain)) return;
            const BagBehaviourInfo& behaviour = _domain->ConstBehaviour().BagBehaviour;
            if (!Ext::IsTakeAllowed(&behaviour) || count < 1 || !behaviour.Take) return;
            options = OptionList(*behaviour.Take, count, false);
        } else {
            // This check has to run before the Take list is read, for the reason given in
            // AddDeckDealing: it may rewrite the deck's lists.
            if (!_deck || !_deck->IsElementsAllowTake()) return;
            const DeckBehaviourInfo& behaviour = _domain->ConstBehaviour().DeckBehaviour;
            if (!behaviour.Take) return;
            options = OptionList(*behaviour.Take, count, false);
            // Stays 1 when no dealing item changed it.
            explicitDefault = _runningDefault;
        }
        if (!options) return;
        int32_t defaultIndex = 1;
        if (!options->Range) defaultIndex = options->Clamped.size() == 1 ? options->Clamped.front() : explicitDefault;
        CountItem("context_menu_take_from_container", 26, options->Values, options->Sources, defaultIndex,
                  CountAction::Drag);
    }

    void AddDice() {
        // A locked die gets neither the roll nor the set-face item.
        if (_domain->State()->Locked()) return;
        auto* dice = dynamic_cast<SceneDice*>(_element.get());
        if (!dice) return;
        const BehaviourInfo& behaviour = _domain->ConstBehaviour();
        if (!_gameRules || behaviour.DiceBehaviour.AllowRoll)
            Graphical("context_menu_launch_dice", 18, [](MenuService& s, SceneElement& e) {
                if (auto* die = dynamic_cast<SceneDice*>(&e)) s.LaunchDice(die);
            });
        if (!_gameRules || behaviour.AllowFlip) {
            // The numbers shown start at 1, but SetDiceFace receives the position, which starts at
            // 0: choosing the first value, 1, passes 0.
            const auto faces = ContextMenuBase::FillRange(1, static_cast<int32_t>(dice->Faces().size()), true);
            _menu.AddComplexNumericMenuElement(
                "context_menu_setface_dice", 21,
                [service = Weak(), target = _target, count = faces.size()](int32_t i) {
                    auto live = service.lock();
                    auto* die = dynamic_cast<SceneDice*>(Live(target));
                    if (die && live && i >= 0 && static_cast<size_t>(i) < count) live->SetDiceFace(die, i);
                },
                faces, 1, false);
        }
    }

    void AddPictureCounter() {
        auto counter = std::dynamic_pointer_cast<PictureCounter>(_domain);
        if (!counter) return;
        std::weak_ptr<PictureCounter> weak = counter;
        if (counter->AllowRandomize())
            _menu.AddGraphicalElement("context_menu_picture_counter_randomize", 25, [weak] {
                if (auto live = weak.lock()) live->Randomize();
            });
        _menu.AddGraphicalElement("context_menu_picture_counter_slide", 7, [weak] {
            if (auto live = weak.lock()) live->Slide();
        });
        const int32_t n = counter->Count();
        std::vector<std::string> labels;
        for (int32_t i = 1; i <= n; ++i) labels.push_back("#" + std::to_string(i));
        std::vector<std::string> hints;
        // Hints come from the manifest's slides and not from the counter's count, so the two lists
        // can differ in length. Without slide data the hints stay empty.
        if (const auto& manifest = counter->Manifest(); manifest && manifest->PictureCounterInfo)
            for (const auto& slide : manifest->PictureCounterInfo->Slides) hints.push_back(slide.Name);
        _menu.AddComplexTextMenuElement(
            "context_menu_modify_counter", 14,
            [weak, n](int32_t i) {
                auto live = weak.lock();
                // The position is passed as it is, so the label "#3" sets the value 2. The bound
                // is the count at the time the menu was built.
                if (live && i >= 0 && i < n) live->SetValue(i);
            },
            labels, static_cast<int32_t>(std::floor(n * 0.5)), hints);
    }

    void AddLockItem() {
        if (!_domain->AllowLockSwitch()) return;
        // A deck must also have its cards' permission to change the lock.
        if (_effectiveType == GameElementType::Decks && !(_deck && _deck->IsElementsAllowChangeLock())) return;
        // The state is read once, at the build; each item then has a fixed action, not a toggle.
        if (_domain->State()->Locked())
            Graphical("context_menu_element_unlock", 27, [](MenuService& s, SceneElement& e) { s.UnlockSelected(&e); });
        else
            Graphical("context_menu_element_lock", 13, [](MenuService& s, SceneElement& e) { s.LockSelected(&e); });
    }

    RadialElementMenu& _menu;
    Service _service;
    std::shared_ptr<SceneElement> _element;
    Target _target;
    std::shared_ptr<Element> _domain;
    // Null for anything but a deck, hence the checks before its use. It is initialised from
    // _domain and must stay declared after it.
    std::shared_ptr<Deck> _deck = std::dynamic_pointer_cast<Deck>(_domain);
    ModelMode _mode;
    bool _gameRules;
    // Taken from IGameScene::KindOf, this chooses the item groups. _effectiveType comes from the
    // element itself and serves the deck tests for rotating and locking.
    GameElementType _type;
    GameElementType _effectiveType;
    // Shared by the deck items: the give and draw steps may change it, and a later explicit list
    // with several entries takes it as its default.
    int32_t _runningDefault = 1;
};

}  // namespace

// Accepts a context holding either a shared pointer or a handle. Another type, an empty pointer or
// an element already destroyed gives null.
std::shared_ptr<SceneElement> RadialElementMenu::ElementOf(const ContextMenuData& request) {
    std::shared_ptr<SceneElement> element;
    if (const auto* shared = std::any_cast<std::shared_ptr<SceneElement>>(&request.Context)) element = *shared;
    else if (const auto* handle = std::any_cast<Handle<SceneElement>>(&request.Context)) element = handle->Lock();
    return element && !element->IsDestroyed() ? element : nullptr;
}

RadialElementMenu::RotationOptions RadialElementMenu::RotationTable(const Element& element, bool gameRules) {
    RotationOptions options;
    if (gameRules) {
        // A behaviour rotation of 60 gives -120, -60, 0, 60 and 120.
        const int32_t r = element.ConstBehaviour().Rotation();
        options.Values = {-2 * r, -r, 0, r, 2 * r};
    } else {
        // Without a manifest the element gets the angles for non-hexagonal forms.
        const auto& manifest = element.Manifest();
        const bool hexagonal = manifest && manifest->ElementForm == GameElementForm::Hexagonal;
        options.Values = hexagonal ? std::vector<int32_t>{-120, -60, 0, 60, 120, 180}
                                   : std::vector<int32_t>{-90, -60, 0, 60, 90, 180};
    }
    // Built in the order of Values, so that a label's position finds its angle; -90 becomes "-90"
    // with a degree sign.
    for (int32_t value : options.Values) options.Labels.push_back(value == 0 ? "L" : std::to_string(value) + "\u00B0");
    return options;
}

// True only when the window has opened. The other paths return false and leave the camera as it
// was.
bool RadialElementMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                              const std::shared_ptr<ILocalizer>&) {
    if (!requestData || !service) return false;
    Model* model = service->DomainModel();
    const ModelMode mode = model ? model->Mode() : ModelMode::Undefined;
    // A spectator gets this menu in setup and preview only.
    if (DomainModelExtensions::IsPlayerSpectator(model) && mode != ModelMode::Setup && mode != ModelMode::Preview)
        return false;
    auto element = ElementOf(*requestData);
    if (!element || !element->DomainElement()) return false;
    if (IsGameMode(mode) && !element->DomainElement()->AllowSelect()) return false;
    Builder(*this, service, element, mode).AddAll();
    // Checked before Show, so that an element with nothing to offer does not open an empty ring.
    if (Elements.empty()) return false;
    IWindowsManager* windows = service->WindowsManager();
    auto view = windows ? windows->Show<RadialMenuView>(GUIElements::RadialMenu, ShowMethod::ModalNoVisualization,
                                                       RenderCamera::PixelPerfect, true)
                        : nullptr;
    if (!view) return false;
    view->Build(Elements, requestData->Position, RadialMenuView::FillMode::Full360);
    if (IGameScene* scene = service->GameScene())
        if (ISceneCamera* camera = scene->Camera()) {
            // Locked only after the view exists, and the flag records on the view that this menu
            // took the lock. With no scene or camera the flag is left alone.
            camera->Lock();
            view->CameraLocked = true;
        }
    return true;
}

}  // namespace cv
