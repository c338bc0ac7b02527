/*
 * Gives each window a fixed number and, through the name list at the end, the text of its name. A
 * new window needs an entry in both places.
 */
#pragma once
// The window ids. Each member's name is also the resource id of the window's template, so
// the names are part of the content contract and are spelled exactly as they are.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class GUIElements : int32_t {
    // Zero is a real window, so a value-initialised GUIElements means Alert; there is no member
    // for "none".
    Alert = 0,
    AlertDialog = 1,
    BadConnection = 2,
    CatalogDetail = 3,
    ChatPanel = 4,
    ColorSelector = 5,
    ContextMenu = 6,
    CounterPanel = 7,
    CustomStatusPanel = 8,
    DemoGameRetryDialog = 9,
    ElementDetail = 10,
    FinishScreenPanel = 11,
    FoundBugPanel = 12,
    GameMainMenuPanel = 13,
    GameRules = 14,
    GameScreen = 15,
    HandPanel = 16,
    LoginDialog = 17,
    // Mobile windows have ids of their own with no arithmetic link to the others: AlertDialog is
    // 1, MobileAlertDialog is 18.
    MobileAlertDialog = 18,
    MobileBadConnection = 19,
    MobileCounterPanel = 20,
    MobileGameRules = 21,
    MobileGameScreen = 22,
    MobileHandOverlay = 23,
    MobileHandPanel = 24,
    MobileHelp = 25,
    MobilePictureCounterPanel = 26,
    MobilePlayerNotification = 27,
    MobilePlayersPanel = 28,
    MobileStepsMenu = 29,
    ModalSprite = 30,
    ModalWidget = 31,
    Notification = 32,
    NumPad = 33,
    PictureCounterPanel = 34,
    PlayerNotification = 35,
    PlayersPanel = 36,
    PoweredBy = 37,
    PoweredBy_de = 38,
    // A "_de" window is a separate id as well, so code that wants it must name it: asking for
    // PoweredBy (37) does not give 38.
    PreviewScreen = 39,
    RadialMenu = 40,
    SceneHelper = 41,
    SceneHelper_de = 42,
    SettingsPanel = 43,
    SetupScreen = 44,
    // Correcting this spelling would change the template's resource id.
    StatustMenu = 45,
    StepsMenu = 46,
    TableResolution = 47,
    // The alphabetical order stops here; adding at the end leaves the earlier numbers unchanged.
    DialogLoading = 48,
    HelpDialog = 49,
    HelpDialog_de = 50,
    ModalBlocker = 51,
    StartupBackground = 52,
};

}  // namespace cv

// Stands outside the namespace, hence the qualified type name. Renaming a member means changing it
// here as well.
CV_ENUM_NAMES(cv::GUIElements, Alert, AlertDialog, BadConnection, CatalogDetail, ChatPanel, ColorSelector, ContextMenu,
              CounterPanel, CustomStatusPanel, DemoGameRetryDialog, ElementDetail, FinishScreenPanel, FoundBugPanel,
              GameMainMenuPanel, GameRules, GameScreen, HandPanel, LoginDialog, MobileAlertDialog, MobileBadConnection,
              MobileCounterPanel, MobileGameRules, MobileGameScreen, MobileHandOverlay, MobileHandPanel, MobileHelp,
              MobilePictureCounterPanel, MobilePlayerNotification, MobilePlayersPanel, MobileStepsMenu, ModalSprite,
              ModalWidget, Notification, NumPad, PictureCounterPanel, PlayerNotification, PlayersPanel, PoweredBy,
              PoweredBy_de, PreviewScreen, RadialMenu, SceneHelper, SceneHelper_de, SettingsPanel, SetupScreen,
              StatustMenu, StepsMenu, TableResolution, DialogLoading, HelpDialog, HelpDialog_de, ModalBlocker,
              StartupBackground);
