#pragma once
// The signals of the application layer that open and close windows, drive help and the
// tutorial and carry a few menu and table requests: one line each, no behaviour of their
// own. Records and views of the dialogs, menus and the tutorial are only declared here: their
// own parts define them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/compose/Signal.h"
#include "service/records/SeatColor.h"
#include "service/records/TableRecords.h"

namespace cv {

class GameObject;
class SceneElement;
class TaskQueue;
class Texture2D;
struct AlertDialogData;
struct ColorSelectorData;
struct ContextMenuData;
struct HelpRequestBase;
struct NotificationData;
enum class TutorialType : int32_t;

// The help dialog's modes; its further modes come with the help dialog.
enum class HelpMode : int32_t { Defualt = 0 };

class ShowAlertDialogSignal : public Signal<std::shared_ptr<AlertDialogData>> {};
// The start failed for good (the table did not load, the sign-in failed, the web service
// cannot be reached, the start-up stopped): what failed, as the player reads it, and whether
// trying again may help (the start-up itself cannot be run again: its only way is Exit).
class StartFailedSignal : public Signal<std::string, bool> {};
class ShowLoadingDialogSignal : public Signal<> {};
class LoadingDialogCloseSignal : public Signal<> {};
// The table scene has finished loading (the first two), and the table camera goes back to its
// start view.
class SceneLoadedSignal : public Signal<> {};
class GameSceneLoadedSignal : public Signal<> {};
class ResetCameraSignal : public Signal<> {};
class DialogLoadingSetTextSignal : public Signal<std::string> {};
class CloseStartupBackgroundSignal : public Signal<> {};
// The game mode's run starts the play-time tracking (outside the demo).
class StartGameTimerSignal : public Signal<> {};
class ShowServicesUnavailableSignal : public Signal<> {};
class ShowSettingsDialogSignal : public Signal<> {};
class ShowColorSelectorSignal : public Signal<std::shared_ptr<ColorSelectorData>> {};
class LearnMoreSignal : public Signal<> {};
class PoweredBySignal : public Signal<> {};
class ShowNotificationSignal : public Signal<std::shared_ptr<NotificationData>> {};
class GuiCloseSignal : public Signal<std::shared_ptr<GameObject>> {};
class ShowMainMenuSignal : public Signal<> {};
// The shell's own menu; the start-up chain shows it by its own step, so nothing sends this.
class ShowMobileMenuSignal : public Signal<> {};
// Gives the keyboard back after a modal block; the blocks on this client unlock through the
// input manager, so nothing sends this.
class UnlockKeyboardSignal : public Signal<> {};
class ShowContextMenuSignal : public Signal<std::shared_ptr<ContextMenuData>> {};
class CloseContextMenuSignal : public Signal<> {};
class ShowElementDetailSignal : public Signal<std::shared_ptr<SceneElement>, int32_t> {};
class ShowCatalogDetailSignal : public Signal<std::string> {};
class AddCatalogElementSignal : public Signal<int32_t, std::shared_ptr<Texture2D>, glm::vec3> {};
class ShowGameRulesSignal : public Signal<> {};
class ShowHelpDialogSignal : public Signal<HelpMode> {};
class ShowElementHelpSignal : public Signal<std::shared_ptr<HelpRequestBase>> {};
class ShowElementsGlobalHelpSignal : public Signal<> {};
class CloseSceneHelpSignal : public Signal<> {};
class TutorialTriggerSignal : public Signal<TutorialType> {};
class SwitchTutorialSignal : public Signal<TutorialType, bool> {};
class SwitchTutorialCheckboxSignal : public Signal<TutorialType, bool> {};
class CloseTutorialSignal : public Signal<TutorialType> {};
class CloseCurrentTutorialSignal : public Signal<TutorialType> {};
class TutorialHideSignal : public Signal<TutorialType, bool> {};
class RestartTutorialSignal : public Signal<> {};
class ShowHandHighlightTutorialSignal : public Signal<> {};
class ShowHandHighlightSignal : public Signal<> {};
class LoadChatLogSignal : public Signal<> {};
class HandSelectAllSignal : public Signal<bool> {};
class SetHandVisibileSignal : public Signal<bool> {};
class DropElementsSignal : public Signal<> {};
// Builds the table object again from the model (a table or surface element was added).
class ConfigureTableSignal : public Signal<> {};
class RotateElementSignal : public Signal<std::shared_ptr<SceneElement>, float> {};
class ShowDelegateButtonsSignal : public Signal<> {};
class DelegateButtonPressedSignal : public Signal<SeatColor> {};
class ShowFinishScreenPanelSignal : public Signal<int32_t> {};
class MinimizeFinishScreenSignal : public Signal<> {};
class MinimizeScoringScreenSignal : public Signal<> {};
class AbandonGamePartySignal : public Signal<> {};
class NotifyAbandonGamePartySignal : public Signal<> {};
class ScoringConfirmedSignal : public Signal<std::vector<GamePartyScore>> {};

}  // namespace cv
