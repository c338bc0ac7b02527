/*
 * Connects the rule-book viewer to its closing and to resolution changes. OnRegister keeps an id
 * for each listener, and OnRemove hands the same ids back before the base class does its own
 * removal.
 */
#include "ui/menu/GameRulesMediator.h"

#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"

namespace cv {

// The services are optional: each use checks for null, so a missing one only drops its own effect.
GameRulesMediator::GameRulesMediator(Injector& injector)
    : GuiMediatorOf(injector),
      GameScene(injector.TryGet<IGameScene>()),
      ScreenManager(injector.TryGet<cv::ScreenManager>()),
      AudioManager(injector.TryGet<IAudioManager>()) {}

void GameRulesMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    _close = GetView().CloseSignal.AddListener([this] { Close(); });
    if (ScreenManager)
        _resolution = ScreenManager->ResolutionChanged().AddListener([this](const Vec2& size) { OnResolutionChanged(size); });
}

void GameRulesMediator::OnRemove() {
    GetView().CloseSignal.RemoveListener(_close);
    if (ScreenManager) ScreenManager->ResolutionChanged().RemoveListener(_resolution);
    GuiMediatorOf::OnRemove();
}

void GameRulesMediator::Close() {
    // Checked before the side effects, so a repeated close signal neither clicks again nor touches
    // the scene.
    if (IsClosed()) return;
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    if (GameScene) GameScene->SetDetailShown(false);
    GuiMediatorOf::Close();
}

}  // namespace cv
