#pragma once
// A tween of one widget property between two values, played forward (towards `To`) or in
// reverse (towards `From`) from wherever it stands; it advances in the update phase by the
// frame's delta time, and runs its finished callbacks each time a play comes to rest at
// either end. Panels show and hide themselves with these.
#include <cstdint>

#include "engine/overlay/CallbackList.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class WidgetTween final : public Behaviour {
public:
    // Alpha animates the widget on the same object (From.x to To.x); the others its transform.
    enum class Property : int32_t { Alpha = 0, LocalPosition = 1, LocalScale = 2 };

    WidgetTween() = default;

    // After a play reached its end (a play that starts at its end lands at once).
    CallbackList OnFinished;

    Property Animates() const { return _property; }
    void SetProperty(Property property) { _property = property; }
    const Vec3& From() const { return _from; }
    void SetFrom(const Vec3& from) { _from = from; }
    const Vec3& To() const { return _to; }
    void SetTo(const Vec3& to) { _to = to; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    void PlayForward() { Play(1); }
    void PlayReverse() { Play(-1); }
    // 0 at From, 1 at To.
    float Factor() const { return _factor; }
    // Jumps to a factor and applies it.
    void Sample(float factor);
    bool IsPlaying() const { return _direction != 0; }
    // +1 forward, -1 in reverse, 0 at rest.
    int32_t Direction() const { return _direction; }

protected:
    void Update() override;

private:
    void Play(int32_t direction);
    void Apply();

    Property _property = Property::Alpha;
    Vec3 _from{0};
    Vec3 _to{1};
    float _duration = 0.25f;
    float _factor = 0;
    int32_t _direction = 0;
};

}  // namespace cv
