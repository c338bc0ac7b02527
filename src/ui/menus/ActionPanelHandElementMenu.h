#pragma once
// The phone action panel's buttons for the selected elements of the hand: the selection
// count, the hovered element's detail and a flip of every selected one, then select all or
// deselect all for a hand of more than one element.
//
// Judgements kept here:
//   - The builder holds handles of the hovered and selected pictures; a press skips pictures
//     that are gone.
//   - The detail button needs both a hovered picture and its element's scene element.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/menus/ActionPanelElementMenu.h"

namespace cv {

class HandElementView;
class IGameScene;

class ActionPanelHandElementMenu final : public ActionPanelElementMenu {
public:
    ActionPanelHandElementMenu(int32_t total, const std::shared_ptr<HandElementView>& hovered,
                               const std::vector<std::shared_ptr<HandElementView>>& selected,
                               const std::shared_ptr<SceneElement>& target, std::shared_ptr<MenuService> menuService,
                               std::shared_ptr<ILocalizer> localizer);

    std::optional<Entries> Build() override;

    // The scene element of the picture's element on the table; none without one.
    static std::shared_ptr<SceneElement> SceneElementOf(IGameScene* scene, const HandElementView* view);

private:
    int32_t _total;
    Handle<HandElementView> _hovered;
    std::vector<Handle<HandElementView>> _selected;
};

}  // namespace cv
