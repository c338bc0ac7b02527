#pragma once
// A vertical scroll view: the content object below it moves inside the clip panel on the
// same object, never further than the content's bounds allow: by Scroll (a wheel step), by
// a drag or by its scroll bar; the bar follows the content.
#include <memory>

#include "engine/input/IPointerHandler.h"
#include "engine/runtime/Behaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class ScrollBar;

class ScrollView final : public Behaviour, public IPointerHandler {
public:
    std::weak_ptr<GameObject> Content;
    std::weak_ptr<ScrollBar> VerticalScrollBar;
    // Virtual pixels per wheel step.
    float ScrollStep = 40;

    // Moves the content up by `amount` virtual pixels, within its bounds.
    void Scroll(float amount);
    void OnDrag(const Vec2& delta) override;
    // 0 with the content's top at the panel's top, 1 with its bottom at the panel's bottom.
    float Position() const;
    void SetPosition(float position);
    // How far the content can move; 0 when it fits.
    float Range() const;
    // Puts the content's top back at the panel's top.
    void ResetPosition() { SetPosition(0); }
    // Brings the bar in line with the content (after the content moved by other means).
    void UpdateScrollbars();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ListenerId _barListener = 0;
    bool _syncing = false;
};

}  // namespace cv
