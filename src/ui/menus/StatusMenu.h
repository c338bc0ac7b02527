#pragma once
// The text statuses the local player can set for their seat, opened from the players panel:
// the system statuses but the away one (the system sets that by itself) and the setup's
// statuses on the left, as text keys; on the right the custom-status dialog and the player's
// earlier texts, shown as typed (they are free text, so never looked up as keys).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "ui/menus/PopupMenuBase.h"

namespace cv {

class MenuService;

class StatusMenu final : public PopupMenuBase {
public:
    // Opens the StatustMenu window at the screen point; true also when no view came.
    bool Build(const std::shared_ptr<MenuService>& service, const Vec2& position);
    virtual std::shared_ptr<SimpleMenuElement> AddRightPanelSimpleElement(const std::string& title,
                                                                          std::function<void()> callback);

    const std::vector<std::shared_ptr<IMenuElement>>& RightPanelElements() const { return _rightPanelElements; }

private:
    std::vector<std::shared_ptr<IMenuElement>> _rightPanelElements;
};

}  // namespace cv
