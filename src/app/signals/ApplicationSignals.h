#pragma once
// The signals of the application layer that open and close windows, drive help and the
// tutorial and carry a few menu and table requests: one line each, no behaviour of their
// own; those the overlay's windows use are in WindowSignals.h. Records and views of the dialogs, menus and the tutorial are only declared here: their
// own parts define them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/HelpMode.h"
#include "app/TutorialType.h"
#include "app/WindowSignals.h"
#include "platform/compose/Signal.h"
#include "service/SeatColor.h"
#include "service/TableRecords.h"

namespace cv {

class SceneElement;
class TaskQueue;
class Texture2D;
struct AlertDialogData;
struct ColorSelectorData;
struct ContextMenuData;
struct NotificationData;

class ShowAlertDialogSignal : public Signal<std::shared_ptr<AlertDialogData>> {};
class ShowServicesUnavailableSignal : public Signal<> {};
class ShowSettingsDialogSignal : public Signal<> {};
class ShowColorSelectorSignal : public Signal<std::shared_ptr<ColorSelectorData>> {};
class LearnMoreSignal : public Signal<> {};
class PoweredBySignal : public Signal<> {};
class ShowNotificationSignal : public Signal<std::shared_ptr<NotificationData>> {};
class ShowMainMenuSignal : public Signal<> {};
class ShowContextMenuSignal : public Signal<std::shared_ptr<ContextMenuData>> {};
class CloseContextMenuSignal : public Signal<> {};
class ShowElementDetailSignal : public Signal<std::shared_ptr<SceneElement>, int32_t> {};
class ShowCatalogDetailSignal : public Signal<std::string> {};
class AddCatalogElementSignal : public Signal<int32_t, std::shared_ptr<Texture2D>, glm::vec3> {};
class ShowGameRulesSignal : public Signal<> {};
class SwitchTutorialSignal : public Signal<TutorialType, bool> {};
class SwitchTutorialCheckboxSignal : public Signal<TutorialType, bool> {};
class CloseTutorialSignal : public Signal<TutorialType> {};
class CloseCurrentTutorialSignal : public Signal<TutorialType> {};
class RestartTutorialSignal : public Signal<> {};
class ShowHandHighlightTutorialSignal : public Signal<> {};
class LoadChatLogSignal : public Signal<> {};
class HandSelectAllSignal : public Signal<bool> {};
class DropElementsSignal : public Signal<> {};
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
