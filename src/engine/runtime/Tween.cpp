/*
 * Plays tweens from a shared list that the frame loop advances. Play puts a tween in the list,
 * Tweens::Update steps it, and Step waits out the delay, prepares the properties once, then spends
 * the frame's time on one or more iterations. ApplyProgress turns iteration time into an eased
 * value for the properties. Handlers run in the middle of these steps and may kill or replay the
 * tween, so the running flag is tested again after several of them.
 */
#include "engine/runtime/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {
// The list shares ownership, so a running tween lives on even when its creator drops it.
std::vector<std::shared_ptr<Tween>>& Running() {
    static std::vector<std::shared_ptr<Tween>> tweens;
    return tweens;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        // The two halves meet at 0.5: 2 * 0.25 and 1 - 2 * 0.25 both give 0.5. At t = 0.75 the
        // result is 1 - 2 * 0.0625 = 0.875.
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::SineInOut: return 0.5f - 0.5f * std::cos(t * glm::pi<float>());
    }
    return t;
}

// The target must already be owned by a shared_ptr for shared_from_this to work. Only a weak
// reference is kept, so a tween never keeps its target alive.
TransformTweenProperty::TransformTweenProperty(Transform& target, Kind kind, const Vec3& end)
    : _target(std::static_pointer_cast<Transform>(target.shared_from_this())), _kind(kind), _endVector(end) {
    if (kind == Kind::Rotation || kind == Kind::LocalRotation) _endRotation = EulerToQuat(end);
}

TransformTweenProperty::TransformTweenProperty(Transform& target, Kind kind, const Quat& end)
    : _target(std::static_pointer_cast<Transform>(target.shared_from_this())), _kind(kind), _endRotation(end) {}

bool TransformTweenProperty::Alive() const {
    auto target = _target.lock();
    return target && !target->IsDestroyed();
}

void TransformTweenProperty::Prepare() {
    auto t = _target.lock();
    if (!t) return;
    switch (_kind) {
        case Kind::Position: _startVector = t->Position(); break;
        case Kind::LocalPosition: _startVector = t->LocalPosition(); break;
        case Kind::LocalScale: _startVector = t->LocalScale(); break;
        case Kind::Rotation: _startRotation = t->Rotation(); break;
        case Kind::LocalRotation: _startRotation = t->LocalRotation(); break;
    }
}

void TransformTweenProperty::Apply(float f) {
    auto t = _target.lock();
    if (!t || t->IsDestroyed()) return;
    Vec3 v = _startVector + (_endVector - _startVector) * f;
    switch (_kind) {
        case Kind::Position: t->SetPosition(v); break;
        case Kind::LocalPosition: t->SetLocalPosition(v); break;
        case Kind::LocalScale: t->SetLocalScale(v); break;
        case Kind::Rotation: t->SetRotation(glm::slerp(_startRotation, _endRotation, f)); break;
        case Kind::LocalRotation: t->SetLocalRotation(glm::slerp(_startRotation, _endRotation, f)); break;
    }
}

std::shared_ptr<Tween> Tween::Create(float duration) {
    return std::shared_ptr<Tween>(new Tween(std::max(duration, 0.0f)));
}

Tween& Tween::Add(std::shared_ptr<TweenProperty> property) {
    if (property) _properties.push_back(std::move(property));
    return *this;
}

Tween::HandlerId Tween::AddHandler(std::vector<Entry>& list, Handler h) {
    list.push_back({++_nextHandler, std::move(h)});
    return _nextHandler;
}

void Tween::RemoveOnCompleteHandler(HandlerId id) {
    std::erase_if(_onComplete, [id](const Entry& e) { return e.Id == id; });
}

void Tween::Raise(std::vector<Entry>& list, const char* what) {
    // A handler may add or remove handlers: walk a copy.
    auto handlers = list;
    for (auto& entry : handlers) {
        try {
            if (entry.Call) entry.Call(*this);
        } catch (const std::exception& error) {
            Log::Error(Format("Tween {0} handler failed", what), error);
        }
    }
}

void Tween::Play() {
    // Playing a running tween only lifts a pause; its progress and start values stay.
    if (_running) {
        _paused = false;
        return;
    }
    _running = true;
    _paused = false;
    _completed = false;
    _begun = false;
    _iterationStarted = false;
    _elapsed = 0;
    _iterationTime = 0;
    _completedIterations = 0;
    // A tween replayed before the next sweep may still be listed; Start skips the duplicate, which
    // would step it twice a frame.
    Tweens::Start(shared_from_this());
    if (!_initialized) {
        _initialized = true;
        Raise(_onInit, "init");
    }
}

// The list entry stays until the next Update sweeps it out.
void Tween::Kill() { _running = false; }

void Tween::ApplyProgress(float iterationTime) {
    float t = _duration > 0 ? iterationTime / _duration : 1.0f;
    // Odd iterations run backwards: with a duration of 2, 0.5 seconds into the second one, t goes
    // from 0.25 to 0.75.
    if (_loop == LoopType::PingPong && _completedIterations % 2 == 1) t = 1 - t;
    float eased = Evaluate(_ease, t);
    for (auto& property : _properties) property->Apply(eased);
}

void Tween::Finish() {
    // Cleared before the handlers run, so a completion handler that calls Play restarts the tween
    // instead of merely unpausing it.
    _running = false;
    _completed = true;
    Raise(_onComplete, "complete");
}

void Tween::Complete() {
    if (!_running) return;
    if (!_begun) {
        for (auto& property : _properties) property->Prepare();
        _begun = true;
    }
    // The last iteration decides the direction: with 4 ping-pong iterations last is 3, which is
    // odd, so the tween lands on its start values, as it would when played out. An endless tween
    // finishes the iteration it is in.
    int32_t last = _iterations > 0 ? _iterations - 1 : _completedIterations;
    _completedIterations = last;
    ApplyProgress(_duration);
    _completedIterations = last + 1;
    Finish();
}

bool Tween::Step(float dt) {
    if (!_running) return false;
    if (_paused) return true;
    for (auto& property : _properties)
        if (!property->Alive()) {
            _running = false;
            return false;
        }
    _elapsed += dt;
    if (_elapsed < _delay) return true;
    // Only the time past the delay counts in the first active frame: with a delay of 0.5, going
    // from 0.4 to 0.6 leaves 0.1.
    float available = _begun ? dt : _elapsed - _delay;
    if (!_begun) {
        _begun = true;
        for (auto& property : _properties) property->Prepare();
        Raise(_onBegin, "begin");
        if (!_running) return false;
    }
    // Time left over at the end of an iteration carries into the next one.
    while (_running) {
        if (!_iterationStarted) {
            _iterationStarted = true;
            Raise(_onIterationStart, "iteration start");
            if (!_running) return false;
        }
        // With a duration of 1, 0.9 already played and 0.3 available, 0.1 ends this iteration and
        // 0.2 goes to the next.
        float needed = _duration - _iterationTime;
        if (available < needed) {
            _iterationTime += available;
            ApplyProgress(_iterationTime);
            Raise(_onUpdate, "update");
            return _running;
        }
        available -= needed;
        ApplyProgress(_duration);
        Raise(_onUpdate, "update");
        Raise(_onIterationEnd, "iteration end");
        ++_completedIterations;
        _iterationTime = 0;
        _iterationStarted = false;
        // A negative count never meets this test, so such a tween repeats until stopped.
        if (_iterations >= 0 && _completedIterations >= _iterations) {
            if (_running) Finish();
            return false;
        }
        // A zero-length endless tween would loop for ever inside one frame.
        if (_duration <= 0) return _running;
    }
    return false;
}

void Tweens::Start(const std::shared_ptr<Tween>& tween) {
    auto& running = Running();
    if (std::find(running.begin(), running.end(), tween) == running.end()) running.push_back(tween);
}

void Tweens::Update(float dt) {
    auto& running = Running();
    if (running.empty()) return;
    // Tweens started by a handler wait for the next frame.
    auto tweens = running;
    for (auto& tween : tweens) tween->Step(dt);
    // Sweeps by the running flag rather than by Step's result, so a tween replayed by its own
    // completion handler keeps its place.
    std::erase_if(running, [](const auto& tween) { return !tween->IsRunning(); });
}

void Tweens::KillAllTweens() {
    auto tweens = std::move(Running());
    Running().clear();
    for (auto& tween : tweens) tween->Kill();
}

size_t Tweens::RunningCount() { return Running().size(); }

}  // namespace cv
