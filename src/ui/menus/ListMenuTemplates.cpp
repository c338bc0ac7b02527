/*
 * Builds the object trees of the list popups in code and registers a builder for each under its
 * window's path. A window builder calls PopupRoot for the root, view, content area and background,
 * then stores an Item builder in the view's ElementSample. No row exists at that point: the view
 * runs ElementSample once per row when it lays out its items. The direction given to PopupRoot and
 * Item must match the RowsUp rule of the view, or the rows would run out of the area instead of
 * filling it.
 */
#include "ui/menus/ListMenuTemplates.h"

#include "app/GUIElements.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/TextButton.h"
#include "ui/menus/ContextMenuView.h"
#include "ui/menus/GraphicalElement.h"
#include "ui/menus/MobileStepsMenuView.h"
#include "ui/menus/StatusMenuView.h"
#include "ui/menus/StepsMenuView.h"

namespace cv {
namespace {

// A call through this pointer must pass every argument, since function pointers carry no default
// arguments.
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// One row: a text button over it with a localized label, and a separator line below. The
// row's origin is its top edge for rows running down, its bottom edge for rows running up, so
// that the rows fill the content area from its top or bottom edge.
template <class Piece>
WindowTemplate::Builder Item(float width, float height, bool up) {
    // The sizes are captured by value because the builder runs long after this call has returned.
    return [width, height, up](GameObject* parent) {
        auto item = GameObject::Create("Item", parent);
        // The row stays inactive while its parts are wired together; ListPopupView::MakeRows
        // activates it before initializing the piece.
        item->SetActive(false);
        auto visual = item->AddComponent<Piece>();
        auto text = item->AddComponent<TextButton>();
        // Parts are placed by their centres. A 48 high row running down has its middle at -24 and
        // its separator at -48; a 63 high row running up has them at 31.5 and 0, so the separator
        // is at the lower edge either way.
        const float middle = up ? height / 2 : -height / 2;
        auto button = TemplateParts::Child<cv::Button>(*item, "Button", 0, middle, width, height);
        button->SetDepth(2);
        auto label = TemplateParts::Child<cv::Label>(*button->GetGameObject(), "Label", 0, 0, width - 16, height - 8);
        // The label is 16 narrower and 8 lower than the button, which leaves 8 free at each side
        // and 4 above and below.
        label->SetDepth(3);
        label->GetGameObject()->AddComponent<LocalizeLabel>();
        text->Button = button;
        text->Label = label;
        visual->Button = text;
        TemplateParts::Skin(*button, "menu_item");
        auto separator = TemplateParts::Child<cv::Sprite>(*item, "Separator", 0, middle - height / 2, width, 2);
        TemplateParts::Picture(*separator, "menu_separator", Sprite::Type::Sliced);
        visual->Separator = separator->GetGameObject()->shared_from_this();
        // Resolved at compile time, so a piece type without an Icon member can use this template
        // too.
        if constexpr (std::is_same_v<Piece, GraphicalElement>) {
            // A square at the left end of the row. With width 360 and height 115 its centre is at
            // -122.5 and its side is 99, so it keeps 8 from the row's left, top and bottom edges.
            auto icon = TemplateParts::Child<cv::UITexture>(*item, "Icon", -width / 2 + height / 2, middle, height - 16, height - 16);
            icon->SetDepth(3);
            visual->Icon = icon;
        }
        return item;
    };
}

// Returns the view and, through area, the content widget, which the view itself refers to only
// weakly.
template <class View>
std::shared_ptr<View> PopupRoot(const char* name, GameObject* parent, float width, bool up, std::shared_ptr<Widget>& area) {
    auto root = TemplateParts::Root(name, parent, width, 0);
    auto view = root->AddComponent<View>();
    area = Child<Widget>(*root, "ContentArea", 0, 0, width, 0);
    // The area starts with height 0 and is resized later; the pivot holds the edge where the first
    // row begins, so the growth follows the rows.
    area->SetPivot(up ? Pivot::Bottom : Pivot::Top);
    view->ContentArea = area;
    // The popup's panel follows its content area as the items fill it.
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, 0, "menu_background");
    // The panel reaches 10 past the area on each side: a 240 wide area gets a 260 wide panel.
    background->SetAnchor(area.get(), -10, -10, 10, 10);
    return view;
}

std::shared_ptr<GameObject> ContextMenu(GameObject* parent) {
    std::shared_ptr<Widget> area;
    auto view = PopupRoot<ContextMenuView>("ContextMenu", parent, 240, false, area);
    view->ElementSample = Item<VisualElement>(240, ListMenuTemplates::ContextItemHeight, false);
    // The view rescales through this adapter in AfterRows, before the popup is placed.
    view->ResolutionAdapter = view->GetGameObject()->AddComponent<UIResolutionAdapter>();
    return view->GetGameObject()->shared_from_this();
}

std::shared_ptr<GameObject> StatusMenu(GameObject* parent) {
    const float width = 280;
    std::shared_ptr<Widget> area;
    auto view = PopupRoot<StatusMenuView>("StatustMenu", parent, width, true, area);
    view->ElementSample = Item<VisualElement>(width, ListMenuTemplates::StatusItemHeight, true);
    auto& root = *view->GetGameObject();
    // Offset by one full width, so the second column touches the first. It also grows upwards from
    // its bottom edge.
    auto right = Child<Widget>(root, "RightPanelContentArea", width, 0, width, 0);
    right->SetPivot(Pivot::Bottom);
    view->RightPanelContentArea = right;
    // Unlike the main background this one is not anchored to its area, so its size has to be set
    // separately; the view receives it for that reason along with the area.
    auto background = Child<Sprite>(*right->GetGameObject(), "RightPanelBackground", 0, 0, width, 0);
    background->SetPivot(Pivot::Bottom);
    TemplateParts::Picture(*background, "menu_background", Sprite::Type::Sliced);
    view->RightPanelBackground = background;
    return root.shared_from_this();
}

// The two steps menus share this layout and differ in the view class and the row piece, which has
// an icon for the phone.
template <class View, class Piece>
std::shared_ptr<GameObject> StepsMenu(GameObject* parent, const char* name) {
    const float width = 360;
    std::shared_ptr<Widget> area;
    auto view = PopupRoot<View>(name, parent, width, false, area);
    view->ElementSample = Item<Piece>(width, ListMenuTemplates::StepsItemHeight, false);
    return view->GetGameObject()->shared_from_this();
}

}  // namespace

void ListMenuTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::ContextMenu), ContextMenu);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::StatustMenu), StatusMenu);
    // A lambda supplies the window name, since a registered builder receives only the parent.
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::StepsMenu), [](GameObject* parent) {
        return StepsMenu<StepsMenuView, VisualElement>(parent, "StepsMenu");
    });
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileStepsMenu), [](GameObject* parent) {
        return StepsMenu<MobileStepsMenuView, GraphicalElement>(parent, "MobileStepsMenu");
    });
}

void ListMenuTemplates::AddTo(ResourceStorage& storage) {
    // These are the same four windows that Register covers; keep the two lists in step.
    DialogTemplates::AddMissing(storage, {GUIElements::ContextMenu, GUIElements::StatustMenu, GUIElements::StepsMenu,
                                          GUIElements::MobileStepsMenu});
}

}  // namespace cv
