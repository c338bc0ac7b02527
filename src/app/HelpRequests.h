#pragma once
// Requests for the help overlay: help on an overlay control, a tutorial window or a kind of
// game element.
#include <cstdint>
#include <memory>

#include "app/TutorialType.h"
#include "base/EnumNames.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class Widget;

// The help topics of overlay controls.
enum class UIHelp : int32_t {
    OtherPlayerIcon = 0,
    CurrentPlayerIcon = 1,
    ChatType = 2,
    ChatShowHide = 3,
    FullscreenIcon = 4,
    MainMenu = 5,
    HelpIcon = 6,
    Hand = 7,
    SoundIcon = 8,
    CameraControl = 9,
    RulesIcon = 10,
    StepsIcon = 11,
};

enum class HelpRequestKind : int32_t { UI = 0, Tutorial = 1, Scene = 2 };

struct HelpRequestBase {
    virtual ~HelpRequestBase() = default;
    virtual HelpRequestKind Kind() const = 0;
};

struct UIHelpRequest final : HelpRequestBase {
    UIHelpRequest(std::weak_ptr<Widget> element, UIHelp type, bool asTooltip)
        : UIElement(std::move(element)), UIType(type), AsTooltip(asTooltip) {}
    HelpRequestKind Kind() const override { return HelpRequestKind::UI; }

    // May be none.
    std::weak_ptr<Widget> UIElement;
    UIHelp UIType;
    bool AsTooltip;
};

// A tutorial step's window, pointing at a control (none: the overlay places it itself).
struct TutorialRequest final : HelpRequestBase {
    TutorialRequest(std::weak_ptr<Widget> element, cv::TutorialType type, bool asTooltip)
        : UIElement(std::move(element)), TutorialType(type), AsTooltip(asTooltip) {}
    explicit TutorialRequest(cv::TutorialType type) : TutorialType(type), AsTooltip(true) {}
    HelpRequestKind Kind() const override { return HelpRequestKind::Tutorial; }

    std::weak_ptr<Widget> UIElement;
    cv::TutorialType TutorialType;
    bool AsTooltip;
};

// The help picture of a kind of game element, asked for from the table scene.
struct SceneHelpRequest final : HelpRequestBase {
    explicit SceneHelpRequest(GameElementType elementType) : ElementType(elementType) {}
    HelpRequestKind Kind() const override { return HelpRequestKind::Scene; }

    GameElementType ElementType;
};

}  // namespace cv

CV_ENUM_NAMES(cv::UIHelp, OtherPlayerIcon, CurrentPlayerIcon, ChatType, ChatShowHide, FullscreenIcon, MainMenu, HelpIcon,
              Hand, SoundIcon, CameraControl, RulesIcon, StepsIcon);
CV_ENUM_NAMES(cv::HelpRequestKind, UI, Tutorial, Scene);
