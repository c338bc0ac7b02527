#pragma once
// Tweens: values animated over time by the frame loop. A tween runs its properties from the
// values they have when it begins to their end values over its duration, after a delay, for
// a number of iterations (restarting or going back and forth), with an easing curve. Handler
// lists for init (first play), begin (after the delay), iteration start, update, iteration
// end and completion; handlers are added beside those present and removed by the id that
// adding returned. A tween whose target object is destroyed stops without completing.
// Tweens advance in the update phase by the frame's delta time; every handler runs guarded.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class Transform;

enum class Ease : int32_t { Linear = 0, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, SineInOut };
enum class LoopType : int32_t { Restart = 0, PingPong = 1 };

float Evaluate(Ease ease, float t);

// One animated value.
class TweenProperty {
public:
    virtual ~TweenProperty() = default;
    // Reads the start value; called each time the tween begins.
    virtual void Prepare() = 0;
    // Sets the value at eased progress t (0 start, 1 end).
    virtual void Apply(float t) = 0;
    // False once the animated object is gone.
    virtual bool Alive() const { return true; }
};

class FloatTweenProperty final : public TweenProperty {
public:
    FloatTweenProperty(std::function<float()> get, std::function<void(float)> set, float end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    float EndValue() const { return _end; }
    // A new end value for the next run of the tween; its start is read again when it begins.
    void ResetWithNewEndValue(float end) { _end = end; }
    void Prepare() override { _start = _get ? _get() : 0; }
    void Apply(float t) override {
        if (_set) _set(_start + (_end - _start) * t);
    }

private:
    std::function<float()> _get;
    std::function<void(float)> _set;
    float _start = 0;
    float _end;
};

// A transform's position (world or local) or rotation; ends with the transform's object.
class TransformTweenProperty final : public TweenProperty {
public:
    enum class Kind { Position, LocalPosition, Rotation, LocalRotation, LocalScale };
    TransformTweenProperty(Transform& target, Kind kind, const Vec3& end);
    TransformTweenProperty(Transform& target, Kind kind, const Quat& end);
    void Prepare() override;
    void Apply(float t) override;
    bool Alive() const override;

private:
    std::weak_ptr<Transform> _target;
    Kind _kind;
    Vec3 _startVector{0}, _endVector{0};
    Quat _startRotation{1, 0, 0, 0}, _endRotation{1, 0, 0, 0};
};

class Tween final : public std::enable_shared_from_this<Tween> {
public:
    using Handler = std::function<void(Tween&)>;
    using HandlerId = int32_t;

    static std::shared_ptr<Tween> Create(float duration);

    float Duration() const { return _duration; }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    // `count` runs; -1 repeats until killed.
    Tween& SetIterations(int32_t count, LoopType loop = LoopType::Restart) {
        _iterations = count;
        _loop = loop;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    Tween& Add(std::shared_ptr<TweenProperty> property);

    // Starts the tween, or starts it over once it has completed or was killed.
    void Play();
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    // Stops at once; completion handlers do not run.
    void Kill();
    // Jumps to the end: the end values, then the completion handlers.
    void Complete();

    bool IsPlaying() const { return _running && !_paused; }
    bool IsRunning() const { return _running; }
    bool IsCompleted() const { return _completed; }
    int32_t CompletedIterations() const { return _completedIterations; }

    HandlerId AddOnInitHandler(Handler h) { return AddHandler(_onInit, std::move(h)); }
    HandlerId AddOnBeginHandler(Handler h) { return AddHandler(_onBegin, std::move(h)); }
    HandlerId AddOnIterationStartHandler(Handler h) { return AddHandler(_onIterationStart, std::move(h)); }
    HandlerId AddOnUpdateHandler(Handler h) { return AddHandler(_onUpdate, std::move(h)); }
    HandlerId AddOnIterationEndHandler(Handler h) { return AddHandler(_onIterationEnd, std::move(h)); }
    HandlerId AddOnCompleteHandler(Handler h) { return AddHandler(_onComplete, std::move(h)); }
    // Removes a completion handler; an unknown id does nothing.
    void RemoveOnCompleteHandler(HandlerId id);

    // Advances the tween; false once it no longer runs. Called by the tween runner.
    bool Step(float dt);

private:
    struct Entry {
        HandlerId Id;
        Handler Call;
    };
    explicit Tween(float duration) : _duration(duration) {}
    HandlerId AddHandler(std::vector<Entry>& list, Handler h);
    void Raise(std::vector<Entry>& list, const char* what);
    void ApplyProgress(float iterationTime);
    void Finish();

    float _duration;
    float _delay = 0;
    int32_t _iterations = 1;
    LoopType _loop = LoopType::Restart;
    Ease _ease = Ease::Linear;
    std::vector<std::shared_ptr<TweenProperty>> _properties;
    std::vector<Entry> _onInit, _onBegin, _onIterationStart, _onUpdate, _onIterationEnd, _onComplete;
    HandlerId _nextHandler = 0;

    bool _running = false;
    bool _paused = false;
    bool _completed = false;
    bool _initialized = false;
    bool _begun = false;
    bool _iterationStarted = false;
    float _elapsed = 0;
    float _iterationTime = 0;
    int32_t _completedIterations = 0;
};

// The tweens that are running; the frame loop advances them.
class Tweens {
public:
    static void Update(float dt);
    // Stops every running tween (no completion handlers run).
    static void KillAllTweens();
    static size_t RunningCount();

private:
    friend class Tween;
    static void Start(const std::shared_ptr<Tween>& tween);
};

}  // namespace cv
