#pragma once
// A seat's radial menu: one item per seat action the local player may take (the colour change
// as a ring of the colours offered), and in Game the turn delegation to the seat's player when
// the local player may manage turns, the current step is turn by turn and that player is not
// the one making the turn. The local player's own slot opens a bottom-left half ring, any other
// a top half ring. A request without a seat counts as a seat without a player: no colour and
// no delegation item.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class RadialPlayerMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;

    // The colour ring's default position for n colours: n / 2 rounded half to even, kept
    // within 2 and 4.
    static int32_t ColorDefault(int32_t colors);
};

}  // namespace cv
