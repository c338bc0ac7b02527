#pragma once
// On the phone, the button over the table that hides and shows the hand: the toggle is on
// while the hand is hidden; it can be switched only while the hand holds elements, and its
// sprite shows only then.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class Sprite;
class Toggle;

class HandOverlayView final : public ViewBehaviour {
public:
    HandOverlayView() = default;

    std::weak_ptr<Toggle> HandToggle;
    std::weak_ptr<Sprite> HandSprite;
    std::weak_ptr<Sprite> ToggleSprite;
    Signal<bool> OnHandVisibilityChanged;

    void Init();
    void HandleToggleChange();
    void ResetButton();
    void UpdateButton();
    void UpdateLayout() {}
    void ResetPosition() {}

protected:
    void OnDestroy() override;

private:
    ListenerId _change = 0;
};

}  // namespace cv
