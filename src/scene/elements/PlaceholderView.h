#pragma once
// The loading placeholder shown where an element appears while its content is fetched: a
// background plate that fades in and takes the element's size, and a loading symbol that
// turns and shrinks to fit small elements (it never grows). Its two parts are values of the
// placeholder's object template.
#include <memory>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace cv {

class Tween;

class PlaceholderView final : public Behaviour {
public:
    static constexpr float FadeDuration = 1.0f;
    static constexpr float ResizeDuration = 0.5f;
    // Degrees per second about the symbol's vertical axis.
    static constexpr float TurnSpeed = -50.0f;

    void SetBackground(Transform* background) { _background = background ? Handle<Transform>(*background) : nullptr; }
    void SetPreloader(Transform* preloader) { _preloader = preloader ? Handle<Transform>(*preloader) : nullptr; }

    // Tweens the plate to the size and the symbol down to 0.7 of the smaller of x and z.
    void SetSize(float x, float y, float z);
    // Ends the size tweens and destroys the placeholder.
    void Dispose();

protected:
    void Start() override;
    void Update() override;

private:
    void Keep(std::shared_ptr<Tween> tween);

    Handle<Transform> _background;
    Handle<Transform> _preloader;
    Vec4 _backColor{1};
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace cv
