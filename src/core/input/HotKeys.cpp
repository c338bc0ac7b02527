/*
 * Turns a context-menu text key into the shortcut hint shown beside it. GetHotKeyString picks the
 * keys, and Hint wraps them in the colour mark, a line break and brackets, so "+/-" becomes
 * "[FF7F50]\n(+/-)".
 */
#include "core/input/HotKeys.h"


#include "base/EnumNames.h"

namespace cv {
namespace {
std::string Hint(std::string_view keys) {
    std::string hint(HotKeys::BBColor);
    hint += "\n(";
    hint += keys;
    hint += ")";
    return hint;
}

// Takes the text from the HotKey constant, so rebinding a key in the header updates its hint as
// well.
std::string Named(HotKey key) { return Hint(EnumName(key.Key)); }
}  // namespace

std::string HotKeys::GetHotKeyString(std::string_view localization) {
    using H = HotKeys;
    if (localization == H::FlipLocalization || localization == H::ShowHiddenAreaLocalization ||
        localization == H::HideHiddenAreaLocalization)
        return Named(H::Flip);
    if (localization == H::RollLocalization) return Named(H::Roll);
    if (localization == H::LockLocalization || localization == H::UnlockLocalization) return Named(H::Lock);
    if (localization == H::RotateLocalization) return Hint(EnumName(H::RotateLeft.Key) + "," + EnumName(H::RotateRight.Key));
    if (localization == H::SlideLocalization) return Named(H::Slide);
    if (localization == H::RandomizeLocalization) return Named(H::Randomize);
    if (localization == H::ShowHandLocalization || localization == H::HideHandLocalization)
        return Named(H::ShowHideHand);
    if (localization == H::ShowHelpLocalization) return Named(H::ShowHelp);
    // These three texts are literals, so changing ZoomPlus or ZoomMinus does not alter the hint;
    // it must be edited here.
    if (localization == H::ZoomCameraLocalization) return Hint("+/-");
    if (localization == H::GoToCameraLocalization) return Hint("0-9");
    if (localization == H::SetCameraLocalization) return Hint("Shift+0-9");
    return {};
}

}  // namespace cv
