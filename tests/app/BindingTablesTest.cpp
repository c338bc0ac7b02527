#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BindingTables.h"
#include "base/Errors.h"
#include "mobile/MobileShell.h"
#include "game/GameBindings.h"
#include "scene/SceneBindings.h"
#include "ui/UiBindings.h"

namespace cv {
namespace {

// The rows of the wiring whose classes are not built yet. A change that builds one binds
// its row and takes it off this list.
TEST(BindingTablesTest, RowsNotYetBound) {
    const std::vector<std::string> expected = {
        "DomainElementAddedSignal",
        "DomainElementRemovedSignal",
        "PingCompleteSignal",
        "ClientStartSignal",
        "InitCompleteSignal",
        "GameSceneLoadedSignal",
        "StartGameTimerSignal",
        "ReinitializeGameSignal",
        "ReinitializeTableSignal",
        "NeedToUrlVarsSignal",
        "UnlockKeyboardSignal",
        "SceneElementEnterUISignal",
        "SceneElementDragOverUISignal",
        "SceneElementDragOutUISignal",
        "TriggerHandVisibilitySignal",
        "ShowHandHighlightSignal",
        "AbortSignal",
        "ZoomCameraToCursorSignal",
        "AfkCameraActionSignal",
        "AfkQuitSignal",
        "UnzoomCameraToDefaultSignal",
        "SceneLoadedSignal",
        "ResetCameraSignal",
        "SceneMouseDownSignal",
        "ShowMobileMenuSignal",
        "ConfigureClientModeSignal -> ConfigureClientModeCommand",
        "ShowContextMenuSignal -> ShowContextMenuCommand",
        "ShowElementDetailSignal -> ShowElementDetailCommand",
        "ShowCatalogDetailSignal -> ShowCatalogDetailCommand",
        "LearnMoreSignal -> LearnMoreCommand",
        "PoweredBySignal -> PoweredByCommand",
        "StartGameTimerSignal -> StartGameTimerCommand",
        "ShowGameRulesSignal -> ShowGameRulesCommand",
        "ShowBadConnectionSignal -> ShowBadConnectionCommand",
        "CloseBadConnectionSignal -> CloseBadConnectionCommand",
        "ShowMainMenuSignal -> ShowMainMenuCommand",
        "ShowElementHelpSignal -> ShowSceneHelpCommand",
        "ShowSettingsDialogSignal -> ShowSettingsDialogCommand",
        "ShowServicesUnavailableSignal -> ShowServicesUnavailableCommand",
        "NeedToUrlVarsSignal -> UrlVariablesCommand",
        "ContextMenuView -> ContextMenuMediator",
        "ElementDetailView -> ElementDetailMediator",
        "CatalogDetailView -> CatalogDetailMediator",
        "MiscGamePanelView -> MiscGamePanelMediator",
        "CatalogPanelView -> CatalogPanelMediator",
        "CatalogElementView -> CatalogElementMediator",
        "SetupScreenView -> SetupScreenMediator",
        "PlayersPanelView -> PlayersPanelMediator",
        "PlayerSlotView -> PlayerSlotMediator",
        "GameScreenView -> GameScreenMediator",
        "StatusPanelView -> StatusPanelMediator",
        "HandPanelView -> HandPanelMediator",
        "HandOverlayView -> HandOverlayMediator",
        "GlobalDragListenerView -> GlobalDragListenerMediator",
        "UIDragAreaView -> UIDragAreaMediator",
        "TableResolutionDialogView -> TableResolutionDialogMediator",
        "SettingsPanelView -> SettingsPanelMediator",
        "RadialMenuView -> RadialMenuMediator",
        "StatusMenuView -> StatusMenuMediator",
        "CustomStatusPanelView -> CustomStatusPanelMediator",
        "TurnbasedPanelView -> TurnbasedPanelMediator",
        "EndTurnMenuView -> EndTurnMenuMediator",
        "StepsMenuView -> StepsMenuMediator",
        "MobileStepsMenuView -> MobileStepsMenuMediator",
        "GameRulesView -> GameRulesMediator",
        "MobileGameScreenView -> MobileGameScreenMediator",
        "CameraPanelView -> CameraPanelMediator",
        "ActionPanelView -> ActionPanelMediator",
        "JoystickPanelView -> JoystickPanelMediator",
        "ZoomPanelView -> ZoomPanelMediator",
        "PoweredByView -> PoweredByMediator",
        "StepsPanelView -> StepsPanelMediator",
        "FoundBugPanelView -> FoundBugPanelMediator",
        "BadConnectionView -> BadConnectionMediator",
        "ScreenManager",
        "ILocalCursor -> LocalCursor",
        "RoomStateService",
        "MagneticManager",
        "RulesManager",
        "TurnbasedManager",
        "IGameTimer -> GameTimer",
        "Camera APP_STARTUP_CAMERA",
        "SetSceneCameraSettingSignal",
        "TransferElementToTableSignal",
        "StartTransferElementToTableSignal",
        "CurrnetMovingElementsSignal",
        "CounterValueChangedSignal",
        "IGameScene -> GameScene",
        "SceneCameraController",
        "ElementHoverController",
        "ElementSelectionController",
        "ElementController",
        "NetworkCursorController",
        "NetworkElementController",
        "DeckController",
        "BagController",
        "CounterController",
        "SceneController",
        "LocalCursorController",
        "HiddenAreaController",
        "HiddenAreaHandController",
        "AfkDetectorController",
        "CameraPresetService",
        "ISceneUtil -> SceneUtil",
        "IElementFactory -> ElementFactory",
        "instantiate RulesManager",
        "instantiate TurnbasedManager",
        "instantiate MagneticManager",
    };
    // The layers above supply their own rows.
    MobileShell::Provide(std::nullopt);
    SceneBindings::Provide();
    GameBindings::Provide();
    UiBindings::Provide();
    EXPECT_EQ(BindingTables::Unbound(), expected);
}

TEST(BindingTablesTest, ARowNameTheTablesDoNotHoldIsRefused) {
    const auto before = BindingTables::Unbound();
    EXPECT_THROW(BindingTables::Provide("ElementMeshFactroy", [](AppContext&) {}), ArgumentException);
    EXPECT_THROW(BindingTables::Provide("", [](AppContext&) {}), ArgumentException);
    EXPECT_EQ(BindingTables::Unbound(), before);
    BindingTables::Provide("ElementMeshFactory", [](AppContext&) {});
    EXPECT_EQ(BindingTables::Unbound().size(), before.size() - 1);
}

}  // namespace
}  // namespace cv
