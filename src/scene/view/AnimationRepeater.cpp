#include "scene/view/AnimationRepeater.h"

#include "engine/scene/GameObject.h"
#include "scene/view/ISpriteAnimation.h"

namespace cv {

void AnimationRepeater::Start() {
    if (SpriteAnimation) StartRoutine(Repeat(this));
}

Routine AnimationRepeater::Repeat(AnimationRepeater* self) {
    // The engine ends a behaviour's routines when its object leaves the active hierarchy;
    // the loop's own test keeps that rule where the routine is resumed.
    while (self->GetGameObject() && self->GetGameObject()->ActiveInHierarchy()) {
        self->SpriteAnimation->ResetToBeginning();
        self->SpriteAnimation->Play();
        co_yield Wait::Seconds(static_cast<float>(self->Delay));
    }
}

}  // namespace cv
