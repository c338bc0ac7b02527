#pragma once
// The list context menu: every item in a row, downwards, each at scale 1; the content area
// takes the widest row's width; the resolution adapter rescales the popup before it is placed.
#include <memory>

#include "ui/framework/UIResolutionAdapter.h"
#include "ui/menus/IContextMenuView.h"
#include "ui/menus/ListPopupView.h"

namespace cv {

class ContextMenuView final : public ListPopupView, public IContextMenuView {
public:
    ContextMenuView() : ListPopupView({-1, false, true, true, 0, 0}) {}

    // Set in the template; may be none.
    std::weak_ptr<UIResolutionAdapter> ResolutionAdapter;

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSound; }

protected:
    void AfterRows(int32_t) override {
        if (auto adapter = ResolutionAdapter.lock()) adapter->UpdateScale();
    }

private:
    Signal<SystemSounds> _playSystemSound;
};

}  // namespace cv
