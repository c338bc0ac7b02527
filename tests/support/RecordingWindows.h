/*
 * Keeps two growing lists, the windows shown and the windows closed, and works out what is open as
 * the difference between them. Show adds to the first, a test's call of Close to the second, so
 * the entry of a closed window stays there to be checked.
 */
#pragma once
// A window manager that records the windows asked for and hands out plain objects for them,
// open until a test closes them.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/IWindowsManager.h"
#include "base/EnumNames.h"
#include "engine/scene/GameObject.h"

namespace cv::test {

class RecordingWindows : public IWindowsManager {
public:
    struct Entry {
        GUIElements Gui;
        ShowMethod Method;
        RenderCamera Camera;
        std::shared_ptr<GameObject> Window;
    };

    std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method, RenderCamera camera, bool) override {
        auto window = GameObject::Create(std::string(EnumName(gui)));
        Shown.push_back({gui, method, camera, window});
        return window;
    }
    bool IsOpened(GUIElements gui) const override { return !GetOpened(gui).empty(); }
    std::vector<std::shared_ptr<GameObject>> GetOpened(GUIElements gui) const override {
        std::vector<std::shared_ptr<GameObject>> open;
        // Windows are compared by pointer: two Shows of the same element give two entries, and
        // closing the first leaves the second open. The result keeps the order of showing.
        for (const auto& entry : Shown)
            if (entry.Gui == gui && std::find(Closed.begin(), Closed.end(), entry.Window) == Closed.end())
                open.push_back(entry.Window);
        return open;
    }
    void SetOnTop(GUIElements) override {}
    void Close(const std::shared_ptr<GameObject>& window) { Closed.push_back(window); }

    std::vector<Entry> Shown;
    std::vector<std::shared_ptr<GameObject>> Closed;
};

}  // namespace cv::test
