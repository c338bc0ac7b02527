/*
 * Builds the phone HUD's widgets in code and hands them to their views. AddPanels creates each
 * panel under the screen object, pins it to an edge or corner of the area and fills the view's
 * fields; the two input switches go to the screen's own view instead. The panel objects are
 * inactive while they are put together and switched on last, so they become active with their
 * fields filled. Offsets are to centres, with y growing upwards, so placements add half a size to
 * the wanted gap. CustomStatusPanel builds a separate window and returns its root.
 */
#include "ui/hud/PhoneHudTemplates.h"

#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UITexture.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/hud/CameraPanelView.h"
#include "ui/hud/CustomStatusPanelView.h"
#include "ui/hud/JoystickPanelView.h"
#include "ui/hud/MobileGameScreenView.h"
#include "ui/hud/StatusPanelView.h"
#include "ui/hud/ZoomPanelView.h"

namespace cv {
namespace {

// Lets a call name just the widget type, as in Child<Label>(...), for the shared child-making
// helper.
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// The gap to the screen's edge and the side of a standard square button; the panels' offsets below
// are worked out from these two.
constexpr float Margin = 16, Small = 72;

// A square button on the action buttons' look, with a glyph on it.
std::shared_ptr<Button> GlyphButton(GameObject& parent, const char* name, float x, float y, float size, const char* glyph) {
    auto button = Child<Button>(parent, name, x, y, size, size);
    button->SetDepth(1);
    TemplateParts::Skin(*button, "ActionButton")->GetGameObject()->SetName("Background");
    button->SetStateSprites("ActionButton_hover", "ActionButton_pressed");
    // The glyph takes 0.6 of the button's side, so 43.2 units on a 72 button, and lies at depth 2
    // over the button's depth 1.
    TemplateParts::Picture(*Child<Sprite>(*button->GetGameObject(), "Icon", 0, 0, size * 0.6f, size * 0.6f), glyph).SetDepth(2);
    return button;
}

// A switch of the same look: while it is on, its pressed picture shows under the glyph.
std::shared_ptr<Toggle> GlyphToggle(GameObject& parent, const char* name, float x, float y, const char* glyph) {
    auto toggle = Child<Toggle>(parent, name, x, y, Small, Small);
    toggle->SetDepth(1);
    TemplateParts::Picture(*Child<Sprite>(*toggle->GetGameObject(), "Background", 0, 0, Small, Small), "ActionButton",
                           Sprite::Type::Sliced)
        .SetDepth(1);
    // The mark is as large as the background and one depth above it, so it covers the ordinary
    // look while shown; the glyph at depth 3 stays visible over both.
    auto mark = Child<Sprite>(*toggle->GetGameObject(), "Checkmark", 0, 0, Small, Small);
    TemplateParts::Picture(*mark, "ActionButton_pressed", Sprite::Type::Sliced).SetDepth(2);
    toggle->Checkmark = mark;
    TemplateParts::Picture(*Child<Sprite>(*toggle->GetGameObject(), "Icon", 0, 0, Small * 0.6f, Small * 0.6f), glyph).SetDepth(3);
    return toggle;
}

// Under the steps panel at the top of the screen's middle: the status, the abandon button beside it.
void StatusPanel(GameObject& screen, Widget* area) {
    constexpr float width = 360, height = 48, top = 100;
    auto object = GameObject::Create("StatusPanel", &screen);
    object->SetActive(false);
    // The centre lies 100 + 24 = 124 under the area's top edge, which puts the panel's upper side
    // at 100.
    TemplateParts::Pin(*object, area, Pivot::Top, 0, -top - height / 2);
    auto view = object->AddComponent<StatusPanelView>();
    auto label = Child<Label>(*object, "Status", 0, 0, width, height);
    label->SetDepth(1);
    view->StatusLabel = label;
    TemplateParts::Underlay(*label, "Background", "ChatBackground");
    // At x = 180 + 16 + 24 = 220 the 48-wide button starts at 196, one margin to the right of the
    // label's end at 180.
    view->AbandonButton = GlyphButton(*object, "AbandonButton", width / 2 + Margin + height / 2, 0, height, "glyph_exit");
    object->SetActive(true);
}

// Along the right edge, from its middle down (clear of the players panel and the end-turn
// button above): the add button with the presets under it, the seat cameras in a column
// beside them.
void CameraPanel(GameObject& screen, Widget* area) {
    auto object = GameObject::Create("CameraPanel", &screen);
    object->SetActive(false);
    // The add button is the panel's origin: its centre is 16 + 36 = 52 in from the right edge, so
    // its right side keeps the margin.
    TemplateParts::Pin(*object, area, Pivot::Right, -Margin - Small / 2, 0);
    auto view = object->AddComponent<CameraPanelView>();
    // Both grids step by 80 for buttons of 72, leaving gaps of 8. The seats start level with the
    // add button, one step to its left; the presets start one step below it.
    view->Seats = TemplateParts::Grid(*object, -(Small + 8), 0, Small, Small + 8, 1);
    view->Presets = TemplateParts::Grid(*object, 0, -(Small + 8), Small, Small + 8, 1);
    view->AddButton = GlyphButton(*object, "AddButton", 0, 0, Small, "glyph_camera_add");
    view->AvatarPicture = OverlayArt::Picture("player_avatar");
    // Makes one seat button each time it is called. The object is returned inactive, so it stays
    // hidden until it is switched on, and its avatar has no picture yet.
    view->SeatTemplate = [](GameObject* parent) {
        CameraPanelView::SeatButton parts;
        parts.Object = GameObject::Create("SeatCamera", parent);
        parts.Object->SetActive(false);
        parts.Control = parts.Object->AddComponent<Button>();
        parts.Control->SetSize(Small, Small);
        parts.Control->SetDepth(1);
        TemplateParts::Skin(*parts.Control, "ActionButton");
        parts.Avatar = Child<UITexture>(*parts.Object, "Avatar", 0, 0, Small - 16, Small - 16);
        parts.Avatar->SetDepth(2);
        return parts;
    };
    // Like the seat template, this returns an inactive object, with the number's text left unset.
    view->PresetTemplate = [](GameObject* parent) {
        CameraPanelView::PresetButton parts;
        parts.Object = GameObject::Create("Preset", parent);
        parts.Object->SetActive(false);
        parts.Control = parts.Object->AddComponent<Button>();
        parts.Control->SetSize(Small, Small);
        parts.Control->SetDepth(1);
        TemplateParts::Skin(*parts.Control, "ActionButton");
        // The icon is moved up and left to make room for the number at the lower right. Their
        // boxes still overlap a little, so the number is one depth higher.
        TemplateParts::Picture(*Child<Sprite>(*parts.Object, "Icon", -8, 6, 36, 36), "glyph_camera").SetDepth(2);
        parts.Number = Child<Label>(*parts.Object, "Number", 14, -18, 28, 28);
        parts.Number->SetDepth(3);
        // To the preset's left, clear of the screen's edge.
        parts.Remove = GlyphButton(*parts.Object, "Remove", -Small / 2 - 20, Small / 2 - 14, 28, "glyph_cross");
        parts.Remove->SetDepth(3);
        return parts;
    };
    object->SetActive(true);
}

// On the left edge's middle, clear of the joystick below: the zoom buttons, and the two
// switches in a column beside them.
void ZoomPanel(GameObject& screen, Widget* area, MobileGameScreenView& screenView) {
    auto object = GameObject::Create("ZoomPanel", &screen);
    object->SetActive(false);
    TemplateParts::Pin(*object, area, Pivot::Left, Margin + Small / 2, 0);
    auto view = object->AddComponent<ZoomPanelView>();
    // Centres at 40 and -40 with a side of 72 leave 8 units between the two buttons.
    view->ZoomIn = GlyphButton(*object, "ZoomIn", 0, (Small + 8) * 0.5f, Small, "glyph_zoom_in");
    view->ZoomOut = GlyphButton(*object, "ZoomOut", 0, -(Small + 8) * 0.5f, Small, "glyph_zoom_out");
    object->SetActive(true);
    // The switches are children of the screen and not of the zoom panel, so they are pinned to the
    // area on their own. The view's fields are weak: the locks below rely on the screen's object
    // tree keeping the switches alive.
    screenView.RotationToggle = GlyphToggle(screen, "RotationToggle", 0, 0, "glyph_rotate");
    screenView.SelectionToggle = GlyphToggle(screen, "SelectionToggle", 0, 0, "glyph_selection");
    // 16 + 108 + 8 = 132 is the switches' centre. Their left side is then at 96, 8 units from the
    // zoom buttons' right side at 88, and they use the same heights as those buttons.
    const float beside = Margin + Small * 1.5f + 8;
    TemplateParts::Pin(*screenView.RotationToggle.lock()->GetGameObject(), area, Pivot::Left, beside, (Small + 8) * 0.5f);
    TemplateParts::Pin(*screenView.SelectionToggle.lock()->GetGameObject(), area, Pivot::Left, beside, -(Small + 8) * 0.5f);
}

// In the bottom left corner, above the action panel's row: the four arrows around the middle.
void JoystickPanel(GameObject& screen, Widget* area) {
    constexpr float size = 60, bottom = 112;
    auto object = GameObject::Create("JoystickPanel", &screen);
    object->SetActive(false);
    // The arrows fill a cross three buttons wide, 180 units, so its centre is at (16 + 90, 112 +
    // 90) = (106, 202). That keeps the left arrow 16 from the edge and the lower one 112 above the
    // bottom.
    TemplateParts::Pin(*object, area, Pivot::BottomLeft, Margin + size * 1.5f, bottom + size * 1.5f);
    auto view = object->AddComponent<JoystickPanelView>();
    view->Up = GlyphButton(*object, "Up", 0, size, size, "glyph_up");
    view->Down = GlyphButton(*object, "Down", 0, -size, size, "glyph_down");
    view->Left = GlyphButton(*object, "Left", -size, 0, size, "glyph_prev");
    view->Right = GlyphButton(*object, "Right", size, 0, size, "glyph_next");
    object->SetActive(true);
}

}  // namespace

// Only the zoom panel gets the screen's view, because it alone writes to it: the rotation and
// selection switches.
void PhoneHudTemplates::AddPanels(GameObject& screen, Widget* area, MobileGameScreenView& view) {
    StatusPanel(screen, area);
    CameraPanel(screen, area);
    ZoomPanel(screen, area, view);
    JoystickPanel(screen, area);
}

std::shared_ptr<GameObject> PhoneHudTemplates::CustomStatusPanel(GameObject* parent) {
    const float width = 480, height = 220;
    auto root = TemplateParts::Root("CustomStatusPanel", parent, width, height);
    auto view = root->AddComponent<CustomStatusPanelView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, height);
    // The background takes presses itself, so that those between the controls don't fall through
    // to what lies behind the window.
    background->SetHitTarget(true);
    view->Background = background;
    auto title = Child<Label>(*root, "Title", 0, height / 2 - 36, width - 32, 40);
    title->SetDepth(1);
    title->GetGameObject()->AddComponent<LocalizeLabel>("custom_status_title");
    auto input = Child<InputField>(*root, "Input", 0, 8, width - 48, 56);
    input->SetDepth(2);
    // The text is 16 narrower and 8 lower than its field, which leaves 8 units at each side and 4
    // above and below.
    auto text = Child<Label>(*input->GetGameObject(), "Text", 0, 0, width - 64, 48);
    text->SetDepth(3);
    input->TextLabel = text;
    TemplateParts::Field(*input);
    view->Input = input;
    // With centres at 120 and -120 and widths of 160, the buttons keep 80 units between them and
    // 40 to the window's sides.
    view->OkButton = TemplateParts::CaptionButton(*root, "OkButton", width / 4, -height / 2 + 40, 160, "ok");
    view->CancelButton = TemplateParts::CaptionButton(*root, "CancelButton", -width / 4, -height / 2 + 40, 160, "cancel");
    return root;
}

}  // namespace cv
