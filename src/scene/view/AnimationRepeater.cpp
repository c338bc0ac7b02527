#include "scene/view/AnimationRepeater.h"

#include "engine/scene/GameObject.h"
#include "scene/view/ISpriteAnimation.h"

namespace cv {

void AnimationRepeater::Start() {
    if (SpriteAnimation) StartRoutine(Repeat(this));
}

Routine AnimationRepeater::Repeat(AnimationRepeater* self) {
    // The routine ends with the object's activity; the test is the template's own.
    while (self->GetGameObject() && self->GetGameObject()->ActiveInHierarchy()) {
        self->SpriteAnimation->ResetToBeginning();
        self->SpriteAnimation->Play();
        co_yield Wait::Seconds(static_cast<float>(self->Delay));
    }
}

}  // namespace cv
