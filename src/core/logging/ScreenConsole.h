#pragma once
// The on-screen console: the logger's lines with their level prefixes, cut to the newest
// 16000 characters at a whole line. It starts visible only inside the editor.
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class ScreenConsole final : public Behaviour {
public:
    static constexpr size_t Limit = 16000;

    // A console on a new object named "ScreenConsole" followed by the engine time.
    static std::shared_ptr<ScreenConsole> Create();
    // A console on `parent`; none for a missing parent.
    static std::shared_ptr<ScreenConsole> Create(GameObject* parent);

    ScreenConsole();
    void Log(std::string_view message);
    // Keeps the last `limit` characters, then begins at the first whole line of them.
    void TrimLog(size_t limit);
    void Dispose();

    const std::string& Text() const { return _consoleText; }
    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool visible) { _isVisible = visible; }
    // What the console's button does.
    void ToggleVisible() { _isVisible = !_isVisible; }
    const Vec2& ScrollPosition() const { return _scrollPosition; }

private:
    bool _isVisible = false;
    std::string _consoleText;
    Vec2 _scrollPosition{0, 0};
};

}  // namespace cv
