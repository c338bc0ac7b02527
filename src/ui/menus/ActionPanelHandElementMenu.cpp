/*
 * Builds the panel's entries for the hand from pictures held by handle. Build locks the selected
 * pictures afresh, so the count and the choice of buttons cover just those still alive. Entries
 * about the selection come first, then those that change it, and SceneElementOf leads from a
 * picture to its element on the table.
 */
#include "ui/menus/ActionPanelHandElementMenu.h"

#include <string>

#include "game/services/MenuService.h"
#include "model/elements/Element.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneElement.h"
#include "ui/hand/HandElementView.h"

namespace cv {

// The base gets no drop target, and this class's Build does not consult the target either; the
// pictures decide what is shown.
ActionPanelHandElementMenu::ActionPanelHandElementMenu(int32_t total, const std::shared_ptr<HandElementView>& hovered,
                                                       const std::vector<std::shared_ptr<HandElementView>>& selected,
                                                       const std::shared_ptr<SceneElement>& target,
                                                       std::shared_ptr<MenuService> menuService,
                                                       std::shared_ptr<ILocalizer> localizer)
    : ActionPanelElementMenu(target, std::move(menuService), std::move(localizer), nullptr),
      _total(total),
      _hovered(hovered) {
    for (const auto& view : selected) _selected.emplace_back(view);
}

// Finds the table element by the id of the picture's element. A null scene, registry, picture or
// element gives null, and so does a scene element already destroyed.
std::shared_ptr<SceneElement> ActionPanelHandElementMenu::SceneElementOf(IGameScene* scene, const HandElementView* view) {
    IGameElements* registry = scene ? scene->Elements() : nullptr;
    if (!registry || !view || !view->GameElement) return nullptr;
    SceneElement* element = registry->GetById(view->GameElement->Id());
    return element && !element->IsDestroyed() ? std::static_pointer_cast<SceneElement>(element->shared_from_this())
                                              : nullptr;
}

std::optional<ActionPanelElementMenu::Entries> ActionPanelHandElementMenu::Build() {
    Entries entries;
    // Without a service the result is an empty list, where the base's Build returns no value.
    if (!_menuService) return entries;
    const auto service = _menuService;
    // Kept weakly by the entries, as by the table element's entries.
    const std::weak_ptr<MenuService> weak = service;
    std::vector<std::shared_ptr<HandElementView>> selected;
    for (const auto& handle : _selected)
        if (auto view = handle.Lock()) selected.push_back(view);
    if (!selected.empty()) {
        entries.push_back(std::make_shared<ActionPanelElement>("", 20, nullptr, std::to_string(selected.size()), true));
        if (auto detail = SceneElementOf(service->GameScene(), _hovered.Get())) {
            Handle<SceneElement> target = detail;
            entries.push_back(std::make_shared<ActionPanelElement>("", 3, [weak, target] {
                auto live = target.Lock();
                auto menus = weak.lock();
                if (live && menus) menus->ShowElementDetail(live.get());
            }));
        }
        bool canFlip = false;
        // One picture that allows a flip is enough for the button to appear.
        for (const auto& view : selected) canFlip = canFlip || (view->GameElement && view->GameElement->AllowFlip());
        if (canFlip) {
            auto pictures = _selected;
            entries.push_back(std::make_shared<ActionPanelElement>("", 1, [pictures] {
                for (const auto& handle : pictures)
                    if (auto view = handle.Lock()) view->Flip();
            }));
        }
    }
    if (_total <= 1) return entries;
    // With 5 in the hand and 2 selected both buttons appear; with none selected only the first,
    // with all 5 only the second.
    if (static_cast<int32_t>(selected.size()) < _total)
        entries.push_back(std::make_shared<ActionPanelElement>("", 22, [weak] {
            if (auto menus = weak.lock()) menus->HandSelectAll(true);
        }));
    if (!selected.empty())
        entries.push_back(std::make_shared<ActionPanelElement>("", 21, [weak] {
            if (auto menus = weak.lock()) menus->HandSelectAll(false);
        }));
    return entries;
}

}  // namespace cv
