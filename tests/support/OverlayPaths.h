#pragma once
// The scene paths of the phone screens' objects that the whole-client tests press, as a
// script's "click PATH" names them.
#include <string>

namespace cv::test::overlay {

// The game screen's main-menu panel: its button and the prefix of its items, which are named
// by their action ("MenuItem GoToMenu").
inline const std::string kMainMenu = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/GameMainMenuPanel";
inline const std::string kMenuButton = kMainMenu + "/LinkButton";
inline const std::string kMenuItem = kMainMenu + "/Menu/MainContainer/MenuContainer/MenuItem ";
inline std::string MenuItem(const std::string& action) { return kMenuItem + action + "/Button"; }
// The players panel's seat slots, by their colour.
inline const std::string kSlots = "/Overlay/UI Root/RelativeDialogs/PlayersPanel/Grid/PlayerSlot ";
inline const std::string kFinishScreen = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/FinishScreenPanel";
inline const std::string kAlertYes = "/Overlay/UI Root (PixelPerfect)/PixelPerfectDialogs/MobileAlertDialog/ButtonsGrid/YesBtn";
inline const std::string kTurnToastOk =
    "/Overlay/UI Root (PixelPerfect)/NotificationsParent/MobilePlayerNotification/OkButton";

}  // namespace cv::test::overlay
