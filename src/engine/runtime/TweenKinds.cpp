// The tween properties beyond those of Tween.h, and the sequence that chains them.
#include <algorithm>
#include <cmath>

#include "engine/runtime/ColorTweenProperty.h"
#include "engine/runtime/EulerTweenProperty.h"
#include "engine/runtime/ShakeTweenProperty.h"
#include "engine/runtime/TweenSequence.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {
// The handle shares ownership data with the target, so the transform must already be held by a
// shared_ptr; otherwise shared_from_this throws.
std::weak_ptr<Transform> WeakOf(Transform& target) {
    return std::static_pointer_cast<Transform>(target.shared_from_this());
}
// Both tests are needed: a transform kept by someone after its object's end still locks, but reads
// as destroyed.
bool Live(const std::weak_ptr<Transform>& target) {
    auto t = target.lock();
    return t && !t->IsDestroyed();
}

// Plays the steps of a sequence against the time of the tween that carries it.
class SequenceProperty final : public TweenProperty {
public:
    SequenceProperty(std::vector<TweenSequence::Step> steps, float duration)
        : _steps(std::move(steps)), _duration(duration), _states(_steps.size(), State::Pending) {}

    // Sizes _prepared, which is empty until now, so this has to run before the first Apply.
    // Clearing it makes each step read its start values afresh.
    void Prepare() override {
        std::fill(_states.begin(), _states.end(), State::Pending);
        _prepared.assign(_steps.size(), false);
        _last = 0;
    }

    void Apply(float t) override {
        float time = t * _duration;
        // A restarted iteration: the steps play again from the values they first read.
        if (time < _last) std::fill(_states.begin(), _states.end(), State::Pending);
        _last = time;
        // Steps run in list order, so an earlier one reaches its end value before a later one
        // reads its start. With two steps of 1 s, t = 0.75 gives time 1.5: the first is clamped to
        // 1, applied and marked Done, then the second prepares and applies at 0.5.
        for (size_t i = 0; i < _steps.size(); ++i) {
            const auto& step = _steps[i];
            if (_states[i] == State::Done || time < step.Start) continue;
            if (_states[i] == State::Pending) {
                // Kept apart from _states, because a restart returns a step to Pending without
                // making it read its start again.
                if (!_prepared[i])
                    for (auto& property : step.Properties) property->Prepare();
                _prepared[i] = true;
                _states[i] = State::Running;
            }
            // A step of no length goes straight to its end value, which also avoids a division by
            // zero.
            float local = step.Duration > 0 ? std::min((time - step.Start) / step.Duration, 1.0f) : 1.0f;
            float eased = Evaluate(step.Curve, local);
            for (auto& property : step.Properties) property->Apply(eased);
            if (local >= 1) _states[i] = State::Done;
        }
    }

    // One dead property in any step, even a finished or pending one, makes the whole chain read as
    // dead.
    bool Alive() const override {
        for (const auto& step : _steps)
            for (const auto& property : step.Properties)
                if (!property->Alive()) return false;
        return true;
    }

private:
    enum class State { Pending, Running, Done };
    std::vector<TweenSequence::Step> _steps;
    float _duration;
    std::vector<State> _states;
    std::vector<bool> _prepared;
    float _last = 0;
};
}  // namespace

EulerTweenProperty::EulerTweenProperty(Transform& target, bool local, const Vec3& endDegrees)
    : _target(WeakOf(target)), _local(local), _end(endDegrees) {}

void EulerTweenProperty::Prepare() {
    if (auto t = _target.lock()) _start = _local ? t->LocalEulerAngles() : t->EulerAngles();
}

void EulerTweenProperty::Apply(float f) {
    auto t = _target.lock();
    if (!t || t->IsDestroyed()) return;
    Vec3 angles = _start + (_end - _start) * f;
    if (_local) t->SetLocalEulerAngles(angles);
    else t->SetEulerAngles(angles);
}

bool EulerTweenProperty::Alive() const { return Live(_target); }

ShakeTweenProperty::ShakeTweenProperty(Transform& target, Channel channel, const Vec3& strength, int32_t vibrato)
    : _target(WeakOf(target)), _channel(channel), _strength(strength), _vibrato(std::max(vibrato, 1)) {}

void ShakeTweenProperty::Prepare() {
    if (auto t = _target.lock()) _rest = _channel == Channel::LocalPosition ? t->LocalPosition() : t->LocalScale();
}

// The swing fades linearly through 1 - f, and y and z make one and two more swings than x. With
// strength 2 and vibrato 1, x at f = 0.25 is 2 * 0.75 * sin(90 degrees) = 1.5 from rest.
void ShakeTweenProperty::Apply(float f) {
    auto t = _target.lock();
    if (!t || t->IsDestroyed()) return;
    Vec3 value = _rest;
    // Whole numbers of swings per axis: each starts and ends at rest.
    for (int axis = 0; axis < 3; ++axis)
        value[axis] += _strength[axis] * (1 - f) *
                       std::sin(glm::two_pi<float>() * static_cast<float>(_vibrato + axis) * f);
    if (_channel == Channel::LocalPosition) t->SetLocalPosition(value);
    else t->SetLocalScale(value);
}

bool ShakeTweenProperty::Alive() const { return Live(_target); }

// _owned remembers whether an owner was given, since an empty weak pointer alone cannot tell
// "never had one" from "gone".
ColorTweenProperty::ColorTweenProperty(std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                                       const Vec4& end, const Component* owner)
    : _get(std::move(get)), _set(std::move(set)), _end(end), _owned(owner != nullptr) {
    if (owner) _owner = owner->shared_from_this();
}

bool ColorTweenProperty::Alive() const {
    if (!_owned) return true;
    auto owner = _owner.lock();
    return owner && !owner->IsDestroyed();
}

// Appending 1 s and then 2 s gives starts 0 and 1 and a total of 3. A negative duration counts as
// 0, and a null property leaves a step that only takes up time.
TweenSequence& TweenSequence::Append(float duration, std::shared_ptr<TweenProperty> property, Ease ease) {
    duration = std::max(duration, 0.0f);
    Step step;
    step.Start = _duration;
    step.Duration = duration;
    step.Curve = ease;
    if (property) step.Properties.push_back(std::move(property));
    _steps.push_back(std::move(step));
    _duration += duration;
    return *this;
}

TweenSequence& TweenSequence::Join(std::shared_ptr<TweenProperty> property) {
    if (_steps.empty()) return Append(0, std::move(property));
    if (property) _steps.back().Properties.push_back(std::move(property));
    return *this;
}

// The step list is copied, so later appends do not reach a built tween, but the property objects
// in it are shared with the sequence.
std::shared_ptr<Tween> TweenSequence::Build() const {
    auto tween = Tween::Create(_duration);
    tween->Add(std::make_shared<SequenceProperty>(_steps, _duration));
    return tween;
}

}  // namespace cv
