/*
 * Builds the help overlay's window in code and registers that builder under two window ids, which
 * differ only in the name given to the root. The builder creates the picture, the click catcher
 * over it and the controls hanging from the picture, and ties them to the view. It then fills the
 * view's three lists, which the view searches by type for each request. A kind without an entry
 * there can't be shown.
 */
#include "ui/menu/SceneHelperTemplates.h"

#include <string>

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/framework/UIResolutionAdapter.h"
#include "ui/menu/SceneHelperView.h"

namespace cv {
namespace {

// The starting size, from which the controls' places are worked out; the view later resizes the
// picture to its texture.
constexpr float PictureWidth = 512, PictureHeight = 288;

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

std::shared_ptr<TextButton> CaptionedButton(GameObject& parent, const char* name, const char* caption, float x, float y) {
    auto button = Child<Button>(parent, name, x, y, 120, 56);
    // Above the click catcher at depth 1, so that a press reaches the button and not the catcher.
    button->SetDepth(2);
    auto text = button->GetGameObject()->AddComponent<TextButton>();
    // The view follows this link from the caption to the clickable button when it attaches its
    // listeners.
    text->Button = button;
    text->Label = Child<Label>(*button->GetGameObject(), "Text", 0, 0, 110, 48);
    text->SetText(caption);
    TemplateParts::Skin(*button, "button_primary");
    return text;
}

// The pictures of the interface art: "help_element_<kind>", "help_ui_<topic>", "tutorial_<step>".
void FillLists(SceneHelperView& view) {
    // An element kind left out of this list makes the view log an error and show nothing. The
    // topic loop after it counts from 0 to StepsIcon, so a topic placed beyond StepsIcon would get
    // no entry.
    for (auto type : {GameElementType::Cards, GameElementType::Tiles, GameElementType::Tokens, GameElementType::VerticalTokens,
                      GameElementType::GamePieces, GameElementType::Bags, GameElementType::Dice, GameElementType::Counters,
                      GameElementType::HiddenAreas, GameElementType::Decks, GameElementType::PictureCounters})
        view.HelpList.push_back({type, OverlayArt::Picture("help_element_" + EnumName(type))});
    // The picture hangs below the control, its top left corner at the control's bottom right.
    for (int32_t topic = 0; topic <= static_cast<int32_t>(UIHelp::StepsIcon); ++topic)
        view.UIHelpList.push_back({static_cast<UIHelp>(topic), Pivot::TopLeft, Pivot::BottomRight,
                                   OverlayArt::Picture("help_ui_" + EnumName(static_cast<UIHelp>(topic))), Vec2(8, -8)});
    // The pivots and offsets not set here keep the defaults of TutorialAlias.
    TutorialAlias welcome;
    welcome.TutorialType = TutorialType::Welcome;
    welcome.ShowCheckbox = true;
    welcome.ShowCloseButton = true;
    view.TutorialsList.push_back(welcome);
    for (auto type : {TutorialType::TakeSeat, TutorialType::KickPlayer}) {
        TutorialAlias step;
        step.TutorialType = type;
        step.ShowCloseButton = true;
        step.ShowCheckbox = true;
        view.TutorialsList.push_back(step);
    }
    // Counts through the enumeration, so Tutorial1 to Tutorial8 must stay consecutive. The
    // picture's bottom is aimed 12 above the element's top: with the top at 300, the target is
    // 312.
    for (int32_t step = static_cast<int32_t>(TutorialType::Tutorial1); step <= static_cast<int32_t>(TutorialType::Tutorial8); ++step) {
        TutorialAlias entry;
        entry.TutorialType = static_cast<TutorialType>(step);
        entry.Pivot = Pivot::Bottom;
        entry.TargetPivot = Pivot::Top;
        entry.Offsset = Vec2(0, 12);
        entry.ShowCloseButton = true;
        entry.ShowNextButton = true;
        view.TutorialsList.push_back(entry);
    }
    // Done last so that it covers every entry added above. The picture's name comes from the
    // enumerator, so renaming one changes the art that is asked for.
    for (auto& entry : view.TutorialsList) entry.TutorialTexture = OverlayArt::Picture("tutorial_" + EnumName(entry.TutorialType));
}

std::shared_ptr<GameObject> SceneHelper(const std::string& name, GameObject* parent) {
    auto root = Root(name, parent, PictureWidth, PictureHeight);
    auto view = root->AddComponent<SceneHelperView>();
    view->KeyListener = root->AddComponent<UIKeyListener>();
    auto picture = Child<UITexture>(*root, "Picture", 0, 0, PictureWidth, PictureHeight);
    view->TextureContainer = picture;
    auto adapter = picture->GetGameObject()->AddComponent<UIResolutionAdapter>();
    adapter->ParentPanel = root->GetComponent<ClipPanel>();
    // The 0.66 step brings a picture of 512 by 288 down to about 338 by 190; the 1.0 step leaves
    // it as it is.
    adapter->ScaleTable = {{720, 0.66f}, {1080, 1.0f}};
    view->ResolutionAdapter = adapter;
    // Clicks on the picture land on the catcher above it.
    auto catcher = Child<Widget>(*root, "ClickCatcher", 0, 0, PictureWidth, PictureHeight);
    catcher->SetDepth(1);
    catcher->SetHitTarget(true);
    // Anchored to the picture, so the catcher follows when the view resizes or moves it.
    catcher->SetAnchor(picture.get());
    // The trigger sits on the catcher's own object, which lets the view switch off clicks for a
    // tooltip while the picture stays visible.
    view->EventTrigger = catcher->GetGameObject()->AddComponent<UIBetterEventTrigger>();
    auto& pictureObject = *picture->GetGameObject();
    // With the picture's centre as origin this gives (-216, -180): 40 in from the left edge and 36
    // below the bottom edge at -144.
    auto box = Child<Toggle>(pictureObject, "Checkbox", -PictureWidth / 2 + 40, -PictureHeight / 2 - 36, 48, 48);
    box->SetDepth(2);
    auto mark = Child<Sprite>(*box->GetGameObject(), "Checkmark", 0, 0, 40, 40);
    TemplateParts::Picture(*mark, "checkmark");
    mark->SetDepth(3);
    box->Checkmark = mark;
    TemplateParts::Box(*box);
    Child<Label>(*box->GetGameObject(), "Text", 160, 0, 260, 48)->SetText("Do not show again");
    view->Checkbox = box;
    // The two buttons stand at x 186 and 56. Each is 120 wide, so they reach from 126 to 246 and
    // from -4 to 116, with a gap of 10 between them.
    view->NextButton = CaptionedButton(pictureObject, "NextButton", "OK", PictureWidth / 2 - 70, -PictureHeight / 2 - 36);
    view->CloseButton = CaptionedButton(pictureObject, "CloseButton", ">", PictureWidth / 2 - 200, -PictureHeight / 2 - 36);
    FillLists(*view);
    return root;
}

constexpr GUIElements Windows[] = {GUIElements::SceneHelper, GUIElements::SceneHelper_de};

}  // namespace

void SceneHelperTemplates::Register() {
    // The name is captured by value because the builder is kept and called after this loop has
    // ended.
    for (auto gui : Windows)
        WindowTemplates::Register(DialogTemplates::PathOf(gui),
                                  [name = EnumName(gui)](GameObject* parent) { return SceneHelper(name, parent); });
}

void SceneHelperTemplates::AddTo(ResourceStorage& storage) {
    // These ids are written out apart from Windows, so a window added there must be added here as
    // well.
    DialogTemplates::AddMissing(storage, {GUIElements::SceneHelper, GUIElements::SceneHelper_de});
}

}  // namespace cv
