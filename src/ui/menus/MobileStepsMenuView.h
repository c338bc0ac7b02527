#pragma once
// The phone's steps popup: the steps popup's layout, each row showing the icon of its step
// from the template's table; a row beyond the table shows none.
#include <memory>
#include <vector>

#include "ui/menus/IPopupMenuView.h"
#include "ui/menus/ListPopupView.h"

namespace cv {

class Texture2D;

class MobileStepsMenuView final : public ListPopupView, public IPopupMenuView {
public:
    static constexpr int32_t ElementHeight = 115;
    static constexpr int32_t HeaderHeight = 53;

    MobileStepsMenuView() : ListPopupView({8, false, false, false, ElementHeight, HeaderHeight}) {}

    // Set in the template, one per row.
    std::vector<std::shared_ptr<Texture2D>> Icons;

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSound; }

protected:
    void PreparePiece(VisualElement& piece, int32_t row) override;

private:
    Signal<SystemSounds> _playSystemSound;
};

}  // namespace cv
