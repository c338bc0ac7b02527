/*
 * Looks up its sprite before the base trigger wakes, then writes the current state's sprite name
 * to it.
 */
#include "ui/framework/SpriteTrigger.h"

#include "engine/scene/GameObject.h"

namespace cv {

void SpriteTrigger::Awake() {
    Sprite = GetGameObject()->GetComponent<cv::Sprite>();
    UITrigger::Awake();
}

void SpriteTrigger::ChangeSprite(bool) {
    if (auto sprite = Sprite.lock()) sprite->SetSpriteName(CurrentSpriteName());
}

}  // namespace cv
