/*
 * Runs a countdown that decides when the paging buttons fade. Ping refills it and plays the tween
 * forward; Update drains it by frame time, and hovering refills it each frame.
 */
#include "ui/menu/GameRulesNavigationView.h"

#include "engine/overlay/EventTrigger.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

void GameRulesNavigationView::Init() {
    for (const auto& button : {LeftButton.lock(), RightButton.lock()}) {
        if (!button) continue;
        auto* object = button->GetGameObject();
        auto trigger = object->GetComponent<EventTrigger>();
        if (!trigger) trigger = object->AddComponent<EventTrigger>();
        trigger->OnHoverSignal.AddListener([this](bool over) { OnHover(over); });
    }
    Ping();
}

void GameRulesNavigationView::Ping() {
    _counter = ShowTime;
    if (auto tween = Tweener.lock()) tween->PlayForward();
}

void GameRulesNavigationView::OnHover(bool isOver) {
    _isOver = isOver;
    if (isOver) Ping();
}

void GameRulesNavigationView::Update() {
    if (_isOver) Ping();
    if (_counter > 0) _counter -= Runtime::Instance().DeltaTime();
    // The initial 0 starts no fade before the first Ping. Once negative, the counter stays so and
    // the reverse is requested each frame until the next Ping.
    if (_counter < 0)
        if (auto tween = Tweener.lock()) tween->PlayReverse();
}

}  // namespace cv
