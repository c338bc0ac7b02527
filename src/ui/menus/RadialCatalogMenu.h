#pragma once
// A catalog entry's radial menu, a bottom half ring: bringing the elements made from the entry
// up to date. The context is the entry's 64-bit id.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class RadialCatalogMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;
};

}  // namespace cv
