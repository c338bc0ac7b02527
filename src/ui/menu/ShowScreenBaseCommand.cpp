/*
 * Gathers the services shared by the screen-composing commands and opens the in-game main menu
 * with them. The constructor takes everything from the injector once; ShowMainMenu then reads the
 * model's mode, binds the mediator for it, shows and fills the menu, and goes on to the bug panel.
 * The window manager is used without a check, while the model and the mediation binder are tested
 * first.
 */
#include "ui/menu/ShowScreenBaseCommand.h"

#include "app/IWindowsManager.h"
#include "core/IAnalytics.h"
#include "core/input/IInputManager.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "platform/compose/MediationBinder.h"
#include "ui/dialogs/FoundBugPanelView.h"
#include "ui/framework/ConfirmationWrapper.h"
#include "ui/menu/MainMenuBinding.h"
#include "ui/menu/MainMenuPanelView.h"

namespace cv {

ShowScreenBaseCommand::ShowScreenBaseCommand(Injector& injector)
    : WinManager(injector.Get<IWindowsManager>()),
      Model(injector.TryGet<cv::Model>().get()),
      MediationBinder(injector.TryGet<cv::MediationBinder>()),
      Confirmator(injector.TryGet<ConfirmationWrapper>()),
      Analytics(injector.TryGet<IAnalytics>()),
      InputManager(injector.TryGet<IInputManager>()) {}

void ShowScreenBaseCommand::ShowMainMenu() {
    // A menu that is already open is left as it stands: neither the binding nor Initialize runs a
    // second time.
    if (WinManager->IsOpened(GUIElements::GameMainMenuPanel)) return;
    const ModelMode mode = Model ? Model->Mode() : ModelMode::Undefined;
    if (MediationBinder) MainMenuBinding::Bind(*MediationBinder, mode);
    if (auto menu = WinManager->Show<MainMenuPanelView>(GUIElements::GameMainMenuPanel, ShowMethod::Simple,
                                                        RenderCamera::PixelPerfect, true)) {
        menu->Initialize(Model ? Model->CurrentPlayer() : nullptr, mode, Confirmator, Analytics);
        menu->SetVisible(false);
    }
    if (mode == ModelMode::Demo) return;
    if (auto bugPanel = WinManager->Show<FoundBugPanelView>(GUIElements::FoundBugPanel, ShowMethod::Simple,
                                                            RenderCamera::PixelPerfect, true))
        bugPanel->Initialize(InputManager);
}

}  // namespace cv
