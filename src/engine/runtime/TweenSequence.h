#pragma once
// A chain of tween steps played one after another as one Tween: each step animates its
// properties over its own duration and ease, starting when the step before it has ended, and
// reads its start values only when it begins (so a step goes on from where the one before
// left off). Time left over at the end of a step carries into the next within the same
// frame. Playing, killing, completing and the handlers are those of the built Tween; its
// iterations restart the chain from the values the steps first started from (a chain does not
// play backwards). Main thread only.
#include <memory>
#include <vector>

#include "engine/runtime/Tween.h"

namespace cv {

class TweenSequence final {
public:
    // A step after everything appended so far.
    TweenSequence& Append(float duration, std::shared_ptr<TweenProperty> property, Ease ease = Ease::Linear);
    // One more property in the last step, with its duration and ease (a first step of 0 s
    // when there is none).
    TweenSequence& Join(std::shared_ptr<TweenProperty> property);
    float Duration() const { return _duration; }
    // The tween that plays the chain; the sequence can be built again for another one.
    std::shared_ptr<Tween> Build() const;

    struct Step {
        float Start = 0;
        float Duration = 0;
        Ease Curve = Ease::Linear;
        std::vector<std::shared_ptr<TweenProperty>> Properties;
    };

private:
    std::vector<Step> _steps;
    float _duration = 0;
};

}  // namespace cv
