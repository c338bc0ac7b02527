#pragma once
// A local cursor of the tests that counts its refreshes, records the colours it was painted
// in, by force and not, its state, and keeps the texts, icon and counter icon it shows last
// (empty when hidden); everything else does nothing.
#include <string>
#include <vector>

#include "core/input/ILocalCursor.h"

namespace cv::test {

class RecordingLocalCursor : public ILocalCursor {
public:
    void Refresh() override { ++Refreshes; }
    void ShowCustomLocalCursor(const Color& color) override { Shown.push_back(color); }
    void ShowSystemLocalCursor() override {}
    void ShowCount(const std::string& text) override { Count = text; }
    void HideCount() override { Count.clear(); }
    void ShowInfo(const std::string& text) override { Info = text; }
    void ShowInfo2(const std::string& text) override { Info2 = text; }
    void HideInfo() override { Info.clear(); }
    void HideInfo2() override { Info2.clear(); }
    void SetIcon(LocalCursorIcon icon) override { Icon = icon; }
    void SetLocked() override {}
    void SetUnlocked() override {}
    void AnimateShowLock() override {}
    void AnimateHideLock() override {}
    void AnimateLocked() override {}
    void SetCursorState(LocalCursorState state) override { State = state; }
    void DestroyLocalCursor() override {}
    void ShowCustomLocalCursorForce(const Color& color) override { Painted.push_back(color); }
    // The colours of the custom cursor, shown without force.
    std::vector<Color> Shown;
    LocalCursorState GetCursorState() const override { return State; }
    LocalCursorIcon GetCursorIcon() const override { return Icon; }
    void ShowCounterIcon(bool visible) override { CounterIcon = visible; }
    float CursorHeight() const override { return 0; }
    void HideAll() override {}

    int Refreshes = 0;
    std::vector<Color> Painted;
    LocalCursorState State = LocalCursorState::Pointer;
    std::string Count, Info, Info2;
    LocalCursorIcon Icon = LocalCursorIcon::None;
    bool CounterIcon = false;
};

}  // namespace cv::test
