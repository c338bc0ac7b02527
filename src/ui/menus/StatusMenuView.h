#pragma once
// The text-status popup: the system and setup statuses in the left column, rows upwards, at
// most eight; the custom-status item and the player's earlier texts in the right column, as
// many as the left has rows but at least four. A press closes it only outside both columns.
#include <memory>
#include <vector>

#include "engine/overlay/Sprite.h"
#include "ui/menus/IPopupMenuView.h"
#include "ui/menus/ListPopupView.h"

namespace cv {

class StatusMenuView final : public ListPopupView, public IPopupMenuView {
public:
    static constexpr int32_t ElementHeight = 63;
    static constexpr int32_t MaxRows = 8;
    static constexpr int32_t MinRightRows = 4;

    StatusMenuView() : ListPopupView({MaxRows, true, false, false, ElementHeight, 0}) {}

    // Set in the template.
    std::weak_ptr<Widget> RightPanelContentArea;
    std::weak_ptr<Sprite> RightPanelBackground;

    const std::vector<std::shared_ptr<IMenuElement>>& RightPanelElements() const { return _rightPanelElements; }
    void Build(std::vector<std::shared_ptr<IMenuElement>> elements, std::vector<std::shared_ptr<IMenuElement>> rightPanelElements,
               const Vec2& position);
    void TryClose() override;

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSound; }

protected:
    void AfterRows(int32_t rows) override;

private:
    std::vector<std::shared_ptr<IMenuElement>> _rightPanelElements;
    Signal<SystemSounds> _playSystemSound;
};

}  // namespace cv
