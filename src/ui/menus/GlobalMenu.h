#pragma once
// The older list version of the table's context menu: the interface switch (not in Preview),
// the table-resolution dialog in Setup, and help. The show-context-menu command builds the
// radial table menu instead; nothing opens this one.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class GlobalMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;
};

}  // namespace cv
