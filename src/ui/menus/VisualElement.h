#pragma once
// The piece that shows one menu item in a list view, made from the view's item template: a
// text button and a separator line. A click on the button fires SelectSignal.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "platform/compose/Signal.h"
#include "ui/framework/TextButton.h"

namespace cv {

class VisualElement : public Component {
public:
    VisualElement() = default;

    // Set in the template.
    std::weak_ptr<TextButton> Button;
    std::weak_ptr<GameObject> Separator;
    Signal<> SelectSignal;

    // Takes the piece's transform and forwards the button's clicks; a button without its
    // clickable widget is reported ("Button is null for VisualElement") and left alone.
    void Initialize();
    // The size in pixels of the button's clickable sprite; 0 without one.
    int32_t Width() const;
    int32_t Height() const;
    void SetLocalPosition(float x, float y);
    void SetScale3f(float value);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<cv::Button> Clickable() const;

    Transform* _transform = nullptr;
    std::weak_ptr<cv::Button> _clickable;
    ListenerId _click = 0;
};

}  // namespace cv
