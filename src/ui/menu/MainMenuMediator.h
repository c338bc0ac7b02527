#pragma once
// The in-game main menu's mediator: fills the panel's texts and logo, relays the help of its
// menu button and the request for every panel's help, plays the menu's sounds (open_menu_1
// when it opens, open_menu_2 when it closes) with the tutorial's trigger, and makes the items
// again when the table settings are set. On the mobile client the logo is the built-in
// picture; without a texture loader (the table scene's) the template's picture stays.
#include <memory>

#include "platform/compose/Mediator.h"
#include "ui/menu/MainMenuPanelView.h"

namespace cv {

class CloseSceneHelpSignal;
class IAudioManager;
class IUrlTextureLoader;
class Injector;
class Model;
class ShowElementHelpSignal;
class ShowElementsGlobalHelpSignal;
class TableSettingsSetSignal;
class TutorialTriggerSignal;

class MainMenuMediator : public MediatorOf<MainMenuPanelView> {
public:
    // The mobile client's logo, below the streaming-assets folder.
    static constexpr const char* MobileLogoPath = "/pictures/menu-logo.png";

    std::shared_ptr<IUrlTextureLoader> SceneUtils;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<cv::Model> Model;
    std::shared_ptr<ShowElementHelpSignal> ShowHelpSignal;
    std::shared_ptr<CloseSceneHelpSignal> CloseHelpSignal;
    std::shared_ptr<ShowElementsGlobalHelpSignal> ShowGlobalHelpSignal;
    std::shared_ptr<cv::TutorialTriggerSignal> TutorialTriggerSignal;
    std::shared_ptr<cv::TableSettingsSetSignal> TableSettingsSetSignal;

    void OnRegister() override;
    void OnRemove() override;
    virtual void OnHelpRequest(const std::shared_ptr<Widget>& widget, UIHelp help, bool asTooltip);
    virtual void RemoveListeners(MainMenuPanelView& view);

    // The logo's URL: the built-in picture on the mobile client, the model's title image
    // otherwise.
    static std::string LogoUrl(const cv::Model* model);

protected:
    explicit MainMenuMediator(Injector& injector);
    MainMenuPanelView& View() const { return GetView(); }

private:
    void UpdateMenu(MainMenuPanelView& view);
    void OnLinkClick(bool isVisible);

    ListenerId _linkClicked = 0, _globalHelp = 0, _help = 0, _closeHelp = 0, _tableSettings = 0;
    std::shared_ptr<Signal<std::shared_ptr<Texture2D>>> _logo;
};

}  // namespace cv
