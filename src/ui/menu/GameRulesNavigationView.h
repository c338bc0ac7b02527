#pragma once
// The paging buttons of the rule-book viewer: they fade in when used or hovered and fade out
// again a second after the last use, while the pointer is not over them.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class GameRulesNavigationView : public Behaviour {
public:
    // Seconds the buttons stay after the last use.
    static constexpr float ShowTime = 1;

    // Set in the template.
    std::weak_ptr<GameObject> NavigationPanel;
    std::weak_ptr<Button> LeftButton;
    std::weak_ptr<Button> RightButton;
    // An alpha tween of the navigation.
    std::weak_ptr<WidgetTween> Tweener;

    void Init();
    void Ping();
    void OnHover(bool isOver);

    bool IsOver() const { return _isOver; }
    float Counter() const { return _counter; }

protected:
    void Update() override;

private:
    float _counter = 0;
    bool _isOver = false;
};

}  // namespace cv
