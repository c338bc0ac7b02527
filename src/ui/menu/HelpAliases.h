#pragma once
// The entries of the help overlay's three lists, set in its window template: the picture of
// a kind of game element, of an overlay control (placed at the control's pivot), and of a
// tutorial window (with its do-not-show-again box and buttons, each moved by its offset).
#include <memory>

#include "app/HelpRequests.h"
#include "app/TutorialType.h"
#include "engine/overlay/Pivot.h"
#include "engine/scene/EngineMath.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class Texture2D;

struct HelpAlias {
    GameElementType TargetType = GameElementType::Any;
    std::shared_ptr<Texture2D> HelpTexture;
};

struct UIHelpAlias {
    UIHelp TargetType = UIHelp::OtherPlayerIcon;
    cv::Pivot Pivot = cv::Pivot::Center;
    cv::Pivot TargetPivot = cv::Pivot::Center;
    std::shared_ptr<Texture2D> HelpTexture;
    // Screen pixels.
    Vec2 Offsset{0, 0};
};

struct TutorialAlias {
    cv::TutorialType TutorialType = cv::TutorialType::Uninitialized;
    cv::Pivot Pivot = cv::Pivot::Center;
    cv::Pivot TargetPivot = cv::Pivot::Center;
    std::shared_ptr<Texture2D> TutorialTexture;
    Vec2 Offsset{0, 0};
    bool HideByKeysAndClick = false;
    bool ShowCheckbox = false;
    Vec2 CheckboxOffset{0, 0};
    bool ShowCloseButton = false;
    Vec2 CloseButtonOffset{0, 0};
    bool ShowNextButton = false;
    Vec2 NextButtonOffset{0, 0};
    // Not read by the overlay.
    bool ShowPrevButton = false;
    Vec2 PrevButtonOffset{0, 0};
};

}  // namespace cv
