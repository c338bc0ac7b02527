#pragma once
// The desktop steps popup: at most eight rows downwards; the content area is the rows' height
// plus the header's.
#include "ui/menus/IPopupMenuView.h"
#include "ui/menus/ListPopupView.h"

namespace cv {

class StepsMenuView final : public ListPopupView, public IPopupMenuView {
public:
    static constexpr int32_t ElementHeight = 115;
    static constexpr int32_t HeaderHeight = 53;

    StepsMenuView() : ListPopupView({8, false, false, false, ElementHeight, HeaderHeight}) {}

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSound; }

private:
    Signal<SystemSounds> _playSystemSound;
};

}  // namespace cv
