#pragma once
// The phone action panel's buttons for one element on the table (and, while a card is pushed
// onto a deck, that deck's stacking toggle): in single steps much of what the element's
// radial menu offers, checked as it checks, plus information tiles (selection count,
// container count, counter change), the detail button and the take count. Every call of
// Build makes new entries.
//
// Judgements kept here:
//   - The builder holds handles of its target and drop target and tests them at each press:
//     a press on a target that is gone does nothing.
//   - Dice buttons need the target to be a die.
//   - The counter buttons add with saturation, so a value a peer set near the integer limits
//     stays at the limit.
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Handle.h"
#include "ui/menus/ActionPanelElement.h"

namespace cv {

class ILocalizer;
class MenuService;
class SceneElement;

class ActionPanelElementMenu {
public:
    using Entries = std::vector<std::shared_ptr<ActionPanelElement>>;

    ActionPanelElementMenu(const std::shared_ptr<SceneElement>& target, std::shared_ptr<MenuService> menuService,
                           std::shared_ptr<ILocalizer> localizer, const std::shared_ptr<SceneElement>& dropTarget);
    virtual ~ActionPanelElementMenu() = default;

    // The entries in display order; none without a (live) target.
    virtual std::optional<Entries> Build();

protected:
    Handle<SceneElement> _target;
    std::shared_ptr<MenuService> _menuService;
    std::shared_ptr<ILocalizer> _localizer;
    Handle<SceneElement> _dropTarget;

private:
    void AddByType(Entries& entries, SceneElement& target);
};

}  // namespace cv
