#pragma once
// The shell's menu as a test sees it: the hide callbacks of the online-tables popups it was
// asked for, and how often its preloader screen was shown.
#include <functional>
#include <vector>

#include "app/IMenuController.h"

namespace cv::test {

class RecordingMenu : public IMenuController {
public:
    void ShowOnlineGamesExternal(std::function<void()> onHide) override { OnHide.push_back(std::move(onHide)); }
    void ShowPreloader() override {
        ++Preloaders;
        if (OnPreloader) OnPreloader();
    }

    std::vector<std::function<void()>> OnHide;
    int Preloaders = 0;
    // Runs at each show of the preloader.
    std::function<void()> OnPreloader;
};

}  // namespace cv::test
