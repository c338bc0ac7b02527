#pragma once
// The end-turn popup: at most eight rows upwards, each 63 high. Its builder offers no items,
// so nothing opens it.
#include "ui/menus/IPopupMenuView.h"
#include "ui/menus/ListPopupView.h"

namespace cv {

class EndTurnMenuView final : public ListPopupView, public IPopupMenuView {
public:
    static constexpr int32_t ElementHeight = 63;

    EndTurnMenuView() : ListPopupView({8, true, false, false, ElementHeight, 0}) {}

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSound; }

private:
    Signal<SystemSounds> _playSystemSound;
};

}  // namespace cv
