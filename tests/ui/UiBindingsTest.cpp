/*
 * Checks that providing the interface's bindings gives a step to a fixed list of open rows in the
 * binding tables, and to no more rows than that by count. It takes the unbound rows before and
 * after one call to UiBindings::Provide and holds both results against its own list. Then it looks
 * up the window templates, and one object kind, that must be registered by that time. The test
 * does not undo the call, so the listed rows have to be still unbound when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BindingTables.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/Templates.h"
#include "ui/UiBindings.h"

namespace cv {
namespace {

// A new interface binding needs its row here too: if Provide gives a step to a row that is not
// listed, one row fewer is left than the count expects.
TEST(UiBindingsTest, TheInterfaceGivesItsRowsTheirBindSteps) {
    // Each entry repeats a row's text as the tables give it, arrow included where there is one.
    // "RulesManager" and "instantiate RulesManager" are two rows, and each must get its own step.
    // Being a plain array, it lets std::size count the rows below.
    const char* rows[] = {"IWindowsManager -> DialogBehaviour", "ConfirmationWrapper", "ShowHelpDialogSignal -> ShowHelpDialogCommand",
                          "StartupBackgroundView -> StartupBackgroundMediator", "DialogLoadingView -> DialogLoadingMediator",
                          "HelpDialogView -> HelpDialogMediator", "MobileHelpView -> MobileHelpMediator",
                          "AlertDialogView -> AlertDialogMediator", "LoginDialogView -> LoginDialogMediator",
                          "DemoGameRetryDialogView -> DemoGameRetryDialogMediator",
                          "ShowAlertDialogSignal -> ShowAlertDialogCommand", "NumPadView -> NumPadMediator",
                          "ColorSelectorView -> ColorSelectorMediator",
                          "ShowColorSelectorSignal -> ShowColorSelectorCommand",
                          "MiscGamePanelView -> MiscGamePanelMediator", "GameScreenView -> GameScreenMediator",
                          "SetupScreenView -> SetupScreenMediator", "BadConnectionView -> BadConnectionMediator",
                          "PoweredByView -> PoweredByMediator", "GameRulesView -> GameRulesMediator", "RulesManager",
                          "instantiate RulesManager",
                          "ShowFinishScreenPanelSignal -> ShowFinishScreenPanelCommand",
                          "MinimizeScoringScreenSignal -> MinimizeScoringScreenCommand",
                          "MinimizeFinishScreenSignal -> MinimizeScoringScreenCommand",
                          "ScoringConfirmedSignal -> ConfirmScoringCommand",
                          "FinishScreenPanelView -> FinishScreenPanelMediator", "ChatPanelView -> ChatPanelMediator",
                          "CounterPanelView -> CounterPanelMediator", "ElementDetailView -> ElementDetailMediator",
                          "PictureCounterPanelView -> PictureCounterPanelMediator",
                          "SceneHelperView -> SceneHelperMediator",
                          "SystemNotificationView -> SystemNotificationMediator",
                          "NotificationsManagerView -> NotificationsManagerMediator",
                          "ShowContextMenuSignal -> ShowContextMenuCommand",
                          "RadialMenuView -> RadialMenuMediator", "ActionPanelView -> ActionPanelMediator",
                          "MobileGameScreenView -> MobileGameScreenMediator",
                          "ShowElementDetailSignal -> ShowElementDetailCommand",
                          "ShowCatalogDetailSignal -> ShowCatalogDetailCommand",
                          "ShowElementHelpSignal -> ShowSceneHelpCommand",
                          "ShowMainMenuSignal -> ShowMainMenuCommand",
                          "CatalogPanelView -> CatalogPanelMediator", "CatalogElementView -> CatalogElementMediator",
                          "CatalogDetailView -> CatalogDetailMediator", "SettingsPanelView -> SettingsPanelMediator",
                          "TableResolutionDialogView -> TableResolutionDialogMediator",
                          "FoundBugPanelView -> FoundBugPanelMediator", "HandOverlayView -> HandOverlayMediator",
                          "GlobalDragListenerView -> GlobalDragListenerMediator", "UIDragAreaView -> UIDragAreaMediator",
                          "ContextMenuView -> ContextMenuMediator", "StatusMenuView -> StatusMenuMediator",
                          "StepsMenuView -> StepsMenuMediator", "MobileStepsMenuView -> MobileStepsMenuMediator",
                          "EndTurnMenuView -> EndTurnMenuMediator", "PlayersPanelView -> PlayersPanelMediator",
                          "PlayerSlotView -> PlayerSlotMediator", "StepsPanelView -> StepsPanelMediator",
                          "TurnbasedPanelView -> TurnbasedPanelMediator", "HandPanelView -> HandPanelMediator",
                          "ITutorialAnchors -> TutorialAnchors", "StatusPanelView -> StatusPanelMediator",
                          "CustomStatusPanelView -> CustomStatusPanelMediator", "CameraPanelView -> CameraPanelMediator",
                          "JoystickPanelView -> JoystickPanelMediator", "ZoomPanelView -> ZoomPanelMediator"};
    auto before = BindingTables::Unbound();
    // Without this check a misspelt row would pass: it would be absent from the later list as well
    // and so look bound.
    for (const char* row : rows) EXPECT_NE(before.end(), std::find(before.begin(), before.end(), row)) << row;
    UiBindings::Provide();
    auto after = BindingTables::Unbound();
    for (const char* row : rows) EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), row)) << row;
    // Catches what the two loops cannot: a row bound but not listed, or one listed twice. With 70
    // open rows before and 60 listed, for example, exactly 10 must remain.
    EXPECT_EQ(before.size() - std::size(rows), after.size());
    // The lookups from here on run after Provide and show that a template is present. Unlike the
    // rows, they are not compared with the state before the call.
    EXPECT_TRUE(WindowTemplates::Has("GUI/preloader/StartupBackground"));
    EXPECT_TRUE(WindowTemplates::Has("GUI/NumPad"));
    // The client mode's first step adds the notification stack by this kind.
    EXPECT_TRUE(Templates::HasKind("NotificationsManagerView"));
    EXPECT_TRUE(WindowTemplates::Has("GUI/ColorSelector"));
    // The checks in a loop share one source line, so the path is added to the message to tell
    // which one is missing. EXPECT does not stop the test, so one run names every absent path.
    for (const char* path : {"GUI/ContextMenu", "GUI/StatustMenu", "GUI/StepsMenu", "GUI/MobileStepsMenu", "GUI/PlayersPanel"})
        EXPECT_TRUE(WindowTemplates::Has(path)) << path;
    for (const char* path : {"GUI/GameScreen", "GUI/PreviewScreen", "GUI/SetupScreen", "GUI/MobileBadConnection",
                             "GUI/GameMainMenuPanel", "GUI/GameRules", "GUI/panels/MiscGamePanel"})
        EXPECT_TRUE(WindowTemplates::Has(path)) << path;
    EXPECT_TRUE(WindowTemplates::Has("GUI/FinishScreenPanel"));
    EXPECT_TRUE(WindowTemplates::Has("GUI/ChatPanel"));
    EXPECT_TRUE(WindowTemplates::Has("GUI/RadialMenu"));
    EXPECT_TRUE(WindowTemplates::Has("GUI/MobileGameScreen"));
    // Variants are templates of their own. "GUI/SceneHelper_de" and the mobile panels are looked
    // up by their full path, so finding the plain window does not cover them.
    for (const char* window : {"GUI/Notification", "GUI/PlayerNotification", "GUI/MobilePlayerNotification", "GUI/CounterPanel",
                               "GUI/MobileCounterPanel", "GUI/PictureCounterPanel", "GUI/MobilePictureCounterPanel",
                               "GUI/ElementDetail", "GUI/SceneHelper", "GUI/SceneHelper_de", "GUI/panels/CatalogPanel",
                               "GUI/CatalogDetail", "GUI/SettingsPanel", "GUI/TableResolution", "GUI/FoundBugPanel"})
        EXPECT_TRUE(WindowTemplates::Has(window)) << window;
}

}  // namespace
}  // namespace cv
