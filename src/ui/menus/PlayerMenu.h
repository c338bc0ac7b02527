#pragma once
// The older list version of a seat's context menu: one item per seat action the local player
// may take. The show-context-menu command builds the radial player menu instead; nothing
// opens this one.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class PlayerMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;
};

}  // namespace cv
