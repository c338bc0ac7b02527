/*
 * Moves a factor between 0 and 1 and writes the matching blend of the two end values to the
 * object. Starting a play only sets the direction, unless it can finish at once; each update then
 * advances the factor until it reaches an end, stops and runs the callbacks.
 */
#include "engine/overlay/WidgetTween.h"

#include <algorithm>

#include "engine/overlay/Widget.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

void WidgetTween::Play(int32_t direction) {
    _direction = direction;
    // A tween of no duration, or one already at its end, lands at once.
    if (_duration <= 0) Sample(direction > 0 ? 1.0f : 0.0f);
    if ((direction > 0 && _factor >= 1) || (direction < 0 && _factor <= 0)) {
        Apply();
        // Cleared before the callbacks, so one of them may start another play without it being
        // cancelled here.
        _direction = 0;
        OnFinished.Execute();
    }
}

void WidgetTween::Sample(float factor) {
    _factor = std::clamp(factor, 0.0f, 1.0f);
    Apply();
}

void WidgetTween::Update() {
    if (_direction == 0) return;
    // Lasting 0.25 seconds, a frame of 0.05 moves the factor by 0.2, so a full play takes about
    // five such frames; one from halfway takes half the time.
    Sample(_factor + _direction * Runtime::Instance().DeltaTime() / _duration);
    if (_factor <= 0 || _factor >= 1) {
        _direction = 0;
        OnFinished.Execute();
    }
}

void WidgetTween::Apply() {
    auto* object = GetGameObject();
    if (!object) return;
    Vec3 value = _from + (_to - _from) * _factor;
    switch (_property) {
        case Property::Alpha:
            if (auto widget = object->GetComponent<Widget>()) widget->SetAlpha(value.x);
            break;
        case Property::LocalPosition: object->GetTransform().SetLocalPosition(value); break;
        case Property::LocalScale: object->GetTransform().SetLocalScale(value); break;
    }
}

}  // namespace cv
