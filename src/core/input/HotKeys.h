#pragma once
// The keyboard shortcuts of the table scene and the hint texts that show them in the context
// menus. Controllers test the keys through IInputManager::GetKeyDown, so no shortcut acts
// while a dialog or a text field holds the keyboard.
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace cv {

struct HotKey {
    KeyCode Key = KeyCode::None;
};

class HotKeys {
public:
    static constexpr HotKey Flip{KeyCode::F};
    static constexpr HotKey Roll{KeyCode::R};
    static constexpr HotKey Lock{KeyCode::L};
    static constexpr HotKey RotateLeft{KeyCode::Q};
    static constexpr HotKey RotateRight{KeyCode::E};
    static constexpr HotKey AfkCameraAction{KeyCode::P};
    static constexpr HotKey ZoomPlus{KeyCode::KeypadPlus};
    static constexpr HotKey ZoomMinus{KeyCode::KeypadMinus};
    static constexpr HotKey ShowHideHand{KeyCode::H};
    static constexpr HotKey ShowHelp{KeyCode::F1};
    // The keys named in a picture counter's slide and randomize hints.
    static constexpr HotKey Slide{KeyCode::F};
    static constexpr HotKey Randomize{KeyCode::R};

    // The overlay's inline colour mark (coral) that opens every hint.
    static constexpr std::string_view BBColor = "[FF7F50]";

    static constexpr std::string_view ShowHiddenAreaLocalization = "context_menu_hidden_area_show";
    static constexpr std::string_view HideHiddenAreaLocalization = "context_menu_hidden_area_hide";
    static constexpr std::string_view FlipLocalization = "context_menu_flip_element";
    static constexpr std::string_view RollLocalization = "context_menu_launch_dice";
    static constexpr std::string_view LockLocalization = "context_menu_element_lock";
    static constexpr std::string_view UnlockLocalization = "context_menu_element_unlock";
    static constexpr std::string_view RotateLocalization = "context_menu_rotate_element";
    static constexpr std::string_view SlideLocalization = "context_menu_picture_counter_slide";
    static constexpr std::string_view RandomizeLocalization = "context_menu_picture_counter_randomize";
    static constexpr std::string_view ZoomCameraLocalization = "context_menu_zoom_camera";
    static constexpr std::string_view ShowHandLocalization = "context_menu_show_hand";
    static constexpr std::string_view HideHandLocalization = "context_menu_hide_hand";
    static constexpr std::string_view ShowHelpLocalization = "context_menu_show_help";
    static constexpr std::string_view GoToCameraLocalization = "context_menu_goto_camera";
    static constexpr std::string_view SetCameraLocalization = "context_menu_set_camera";

    // The hint to append to a context-menu entry of that text key (matched whole and
    // case-sensitive); empty for a key without a hint.
    static std::string GetHotKeyString(std::string_view localization);
};

}  // namespace cv
