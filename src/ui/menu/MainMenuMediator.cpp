/*
 * Connects the in-game menu's view to the app-wide signals and the model. Registering fills the
 * view from the model, hides it and starts the listeners; removal takes them off by the ids stored
 * then. Help requests pass from the view to the app and back, while menu button presses become a
 * tutorial trigger and a sound. The logo arrives later through a one-shot signal, so its callback
 * must cope with a view that has already gone.
 */
#include "ui/menu/MainMenuMediator.h"

#include "app/TutorialType.h"
#include "app/scene/IUrlTextureLoader.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/audio/IAudioManager.h"
#include "engine/content/ContentFolders.h"
#include "engine/content/Texture2D.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/Injector.h"

namespace cv {

// The loader, the audio manager and the model may be null, and each use checks for that; the
// signals are used unchecked.
MainMenuMediator::MainMenuMediator(Injector& injector)
    : SceneUtils(injector.TryGet<IUrlTextureLoader>()),
      AudioManager(injector.TryGet<IAudioManager>()),
      Model(injector.TryGet<cv::Model>()),
      ShowHelpSignal(SignalOf<ShowElementHelpSignal>(injector)),
      CloseHelpSignal(SignalOf<CloseSceneHelpSignal>(injector)),
      ShowGlobalHelpSignal(SignalOf<ShowElementsGlobalHelpSignal>(injector)),
      TutorialTriggerSignal(SignalOf<cv::TutorialTriggerSignal>(injector)),
      TableSettingsSetSignal(SignalOf<cv::TableSettingsSetSignal>(injector)) {}

void MainMenuMediator::OnRegister() {
    UpdateMenu(View());
    _globalHelp = ShowGlobalHelpSignal->AddListener([this] { View().ShowHelp(); });
    _help = View().ShowHelpSignal.AddListener(
        [this](const std::shared_ptr<Widget>& widget, UIHelp help, bool asTooltip) { OnHelpRequest(widget, help, asTooltip); });
    _closeHelp = View().CloseHelpSignal.AddListener([this] { CloseHelpSignal->Dispatch(); });
    // The items are made again without changing whether the menu is open.
    _tableSettings = TableSettingsSetSignal->AddListener([this] { View().Refresh(); });
}

void MainMenuMediator::OnRemove() {
    RemoveListeners(View());
    ShowGlobalHelpSignal->RemoveListener(_globalHelp);
    View().ShowHelpSignal.RemoveListener(_help);
    View().CloseHelpSignal.RemoveListener(_closeHelp);
    TableSettingsSetSignal->RemoveListener(_tableSettings);
    _logo.reset();
}

void MainMenuMediator::RemoveListeners(MainMenuPanelView& view) { view.LinkClickedSignal.RemoveListener(_linkClicked); }

void MainMenuMediator::OnHelpRequest(const std::shared_ptr<Widget>& widget, UIHelp help, bool asTooltip) {
    ShowHelpSignal->Dispatch(std::make_shared<UIHelpRequest>(widget, help, asTooltip));
}

// The mobile branch doesn't look at the model. Otherwise a null model or missing info gives an
// empty string, which UpdateMenu takes as "keep the template's picture".
std::string MainMenuMediator::LogoUrl(const cv::Model* model) {
    if (Config::Instance().IsMobile()) return ContentFolders::StreamingAssetsUrl() + MobileLogoPath;
    return model && model->Info() ? model->Info()->TitleImageUrl : std::string();
}

void MainMenuMediator::UpdateMenu(MainMenuPanelView& view) {
    // An empty info stands in when the model has none, so the texts are still set.
    const auto info = Model && Model->Info() ? Model->Info() : std::make_shared<cv::Model::ModelInfo>();
    view.SetTitle(info->Title);
    view.SetDescription(info->Description);
    view.SetDescription2(info->Description2);
    const std::string url = LogoUrl(Model.get());
    if (url.empty()) {
        Log::Debug("Url for logo is empty. Fallback.");
    } else if (!SceneUtils) {
        Log::Debug("No texture loader for the logo: the template's picture stays.");
    } else {
        const Vec2 size = view.GetPictureSize();
        _logo = SceneUtils->LoadTexture(url, static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
        // The view goes before the loader answers when the menu closes first.
        std::weak_ptr<Component> alive = view.shared_from_this();
        if (_logo)
            _logo->AddOnce([alive, &view](const std::shared_ptr<Texture2D>& texture) {
                if (!alive.expired()) view.SetLogo(texture);
            });
    }
    _linkClicked = view.LinkClickedSignal.AddListener([this](bool isVisible) { OnLinkClick(isVisible); });
    // Hidden after the texts are set, because hiding measures the panel's height for the tween.
    view.SetVisible(false);
}

// The flag is the state before the press: the first press on the hidden menu passes false and
// plays open_menu_1, the next passes true and plays open_menu_2.
void MainMenuMediator::OnLinkClick(bool isVisible) {
    TutorialTriggerSignal->Dispatch(TutorialType::Tutorial6);
    if (AudioManager) AudioManager->PlaySystemSound(isVisible ? SystemSounds::open_menu_2 : SystemSounds::open_menu_1);
}

}  // namespace cv
