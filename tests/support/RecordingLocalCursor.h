#pragma once
// A local cursor of the tests that counts its refreshes and records the colours it was
// painted in, by force and not; everything else does nothing.
#include <vector>

#include "core/input/ILocalCursor.h"

namespace cv::test {

class RecordingLocalCursor : public ILocalCursor {
public:
    void Refresh() override { ++Refreshes; }
    void ShowCustomLocalCursor(const Color& color) override { Shown.push_back(color); }
    void ShowSystemLocalCursor() override {}
    void ShowCount(const std::string&) override {}
    void HideCount() override {}
    void ShowInfo(const std::string&) override {}
    void ShowInfo2(const std::string&) override {}
    void HideInfo() override {}
    void HideInfo2() override {}
    void SetIcon(LocalCursorIcon) override {}
    void SetLocked() override {}
    void SetUnlocked() override {}
    void AnimateShowLock() override {}
    void AnimateHideLock() override {}
    void AnimateLocked() override {}
    void SetCursorState(LocalCursorState) override {}
    void DestroyLocalCursor() override {}
    void ShowCustomLocalCursorForce(const Color& color) override { Painted.push_back(color); }
    // The colours of the custom cursor, shown without force.
    std::vector<Color> Shown;
    LocalCursorState GetCursorState() const override { return LocalCursorState::Pointer; }
    LocalCursorIcon GetCursorIcon() const override { return LocalCursorIcon::None; }
    void ShowCounterIcon(bool) override {}
    float CursorHeight() const override { return 0; }
    void HideAll() override {}

    int Refreshes = 0;
    std::vector<Color> Painted;
};

}  // namespace cv::test
