/*
 * Assembles the radial menu's window from code. RadialMenu creates the root with its view and
 * fills in the references the view works with, while Segment and OuterItem are handed over as
 * factories that run later, when the view builds its rings. Parts that depend on a selection start
 * inactive and are switched on by the view. Register files RadialMenu under the window's path,
 * from which AddTo can have it loaded.
 */
#include "ui/menus/radial/RadialMenuTemplates.h"

#include <string>

#include "app/GUIElements.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/menus/radial/InnerCircleElement.h"
#include "ui/menus/radial/OuterCircleElement.h"
#include "ui/menus/radial/RadialMenuView.h"

namespace cv {
namespace {

template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

constexpr float Size = RadialMenuTemplates::ContentSize;
constexpr float IconSize = 48;

// Filled radially over the full circle, so a fill amount of 0.25 shows a quarter of the ring and
// the object's rotation decides where that quarter lies.
std::shared_ptr<Sprite> RingSprite(GameObject& parent, const std::string& name, const std::string& picture) {
    auto sprite = Child<Sprite>(parent, name, 0, 0, Size, Size);
    TemplateParts::Picture(*sprite, picture, Sprite::Type::Filled);
    sprite->SetFillDirection(Sprite::FillDirection::Radial360);
    return sprite;
}

// The label and icon of a piece stand at the start of its arc (90 degrees in its own frame)
// until the piece moves them to its middle.
template <class Piece>
void AddFace(Piece& piece, float radius, bool hidden) {
    auto label = Child<Label>(*piece.GetGameObject(), "Label", 0, radius, 140, 60);
    piece.Label = label;
    piece.LabelTweener = label->GetGameObject()->template AddComponent<WidgetTween>();
    auto icon = Child<UITexture>(*piece.GetGameObject(), "Icon", 0, radius, IconSize, IconSize);
    piece.Icon = icon;
    if (hidden) {
        label->GetGameObject()->SetActive(false);
        icon->GetGameObject()->SetActive(false);
    }
}

std::shared_ptr<InnerCircleElement> Segment(GameObject* parent) {
    auto object = GameObject::Create("Segment", parent);
    // The view activates each segment itself once the factory has returned it.
    object->SetActive(false);
    auto segment = object->AddComponent<InnerCircleElement>();
    segment->Sprite = RingSprite(*object, "Sprite", "RadialSegment");
    // Puts the face halfway across the ring: (73 + 150) / 2 = 111.5. The 73 repeats the default of
    // the view's InnerRadius, so the two have to change together.
    AddFace(*segment, (73 + Size / 2) / 2, true);
    return segment;
}

std::shared_ptr<OuterCircleElement> OuterItem(GameObject* parent) {
    auto object = GameObject::Create("OuterItem", parent);
    object->SetActive(false);
    auto item = object->AddComponent<OuterCircleElement>();
    item->Sprite = Child<Sprite>(*object, "Sprite", 0, 0, 40, 40);
    TemplateParts::Picture(*item->Sprite.lock(), "radial_outer_item");
    AddFace(*item, 0, false);
    // AddFace was told to hide nothing, so only the icon is switched off here and the label stays
    // active.
    if (auto icon = item->Icon.lock()) icon->GetGameObject()->SetActive(false);
    auto swatch = Child<UITexture>(*object, "OuterIcon", 0, 0, 32, 32);
    swatch->GetGameObject()->SetActive(false);
    item->OuterIcon = swatch;
    return item;
}

// The position in the table is the icon id, because the view indexes it directly: a count of 41
// gives ids 0 to 40. The order of the pictures must therefore not change.
std::vector<std::shared_ptr<Texture2D>> IconTable(int count) {
    std::vector<std::shared_ptr<Texture2D>> icons;
    for (int i = 0; i < count; ++i) icons.push_back(OverlayArt::Picture("radial_icon_" + std::to_string(i)));
    return icons;
}

std::shared_ptr<GameObject> RadialMenu(GameObject* parent) {
    auto root = TemplateParts::Root("RadialMenu", parent, Size, Size);
    auto view = root->AddComponent<RadialMenuView>();
    view->ContentArea = Child<Widget>(*root, "Content", 0, 0, Size, Size);
    view->InnerSegmentSample = Segment;
    view->OuterSegmentSample = OuterItem;
    view->Icons = IconTable(RadialMenuTemplates::IconCount);
    view->OuterIcons = {OverlayArt::Picture("radial_swatch")};
    auto inner = RingSprite(*root, "InnerSelector", "RadialSelector");
    inner->SetDepth(1);
    inner->GetGameObject()->SetActive(false);
    view->InnerSelector = inner;
    auto outer = RingSprite(*root, "OuterSelector", "RadialOuterSelector");
    // 300 x 1.6 = 480, a radius of 240, which reaches past the radius of 190 where the view starts
    // working the outer ring.
    outer->SetSize(Size * 1.6f, Size * 1.6f);
    outer->GetGameObject()->SetActive(false);
    view->OuterSelector = outer;
    auto arrow = GameObject::Create("OuterArrow", root.get());
    arrow->SetActive(false);
    view->OuterArrow = arrow;
    // The y is -150 - 40 = -190, 40 units beyond the ring's lower edge.
    auto back = Child<Sprite>(*root, "HintBack", 0, -Size / 2 - 40, 320, 48);
    TemplateParts::Picture(*back, "HintBackground", Sprite::Type::Sliced);
    view->HintBack = back->GetGameObject()->shared_from_this();
    auto hint = Child<Label>(*back->GetGameObject(), "Hint", 0, 0, 300, 40);
    hint->SetDepth(2);
    view->Hint = hint;
    return root;
}

}  // namespace

void RadialMenuTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::RadialMenu), RadialMenu);
}

void RadialMenuTemplates::AddTo(ResourceStorage& storage) { DialogTemplates::AddMissing(storage, {GUIElements::RadialMenu}); }

}  // namespace cv
