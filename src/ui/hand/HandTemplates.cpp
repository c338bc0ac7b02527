/*
 * Builds the hand's object trees in code and registers the builders as window templates. A builder
 * creates the objects, adds their components, and hands the parts to the view component on the
 * root, which finds them through those fields. The panel builder serves two window names, and its
 * view receives the shared sample from which single pictures are made. Sizes are in the overlay's
 * virtual pixels.
 */
#include "ui/hand/HandTemplates.h"

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/AreaDraggableElement.h"
#include "ui/framework/DragArea.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/hand/GlobalDragListenerView.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandOverlayView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/hand/UIDragAreaView.h"

namespace cv {
namespace {

template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// The row fits between the screen's bottom corners, where the hand's toggle and the action
// panel's margins are, on the narrowest screen the overlay lays out (1280 virtual pixels).
constexpr float RowWidth = 1000, RowHeight = 160, OutBoundsHeight = 320;
// The hand's toggle, in the screen's bottom right corner.
constexpr float ToggleSize = 96, CornerMargin = 16;

// Sets the layer on the object and, by recursion, on its whole subtree. The builders that use it
// call it last, because a child added afterwards would keep its own layer.
void OnUiLayer(GameObject& object) {
    object.SetLayer(Layers::UI);
    for (const auto& child : object.Children()) OnUiLayer(*child);
}

std::shared_ptr<GameObject> Picture(GameObject* parent) {
    auto root = GameObject::Create("HandElement", parent);
    // The picture is returned inactive, so it stays hidden until whoever creates it switches it
    // on.
    root->SetActive(false);
    auto button = root->AddComponent<Button>();
    button->SetPivot(Pivot::Bottom);
    button->SetSize(240, 88);
    auto view = root->AddComponent<HandElementView>();
    // One button serves as both the clickable part and the container, so the 240 by 88 rectangle
    // rising from its bottom pivot holds for both.
    view->ElementButton = button;
    view->ElementContainer = button;
    view->KeyListener = root->AddComponent<UIKeyListener>();
    root->AddComponent<AreaDraggableElement>();
    auto model = GameObject::Create("Model", root.get());
    view->MeshFilter = model->AddComponent<MeshFilter>();
    view->MeshRenderer = model->AddComponent<MeshRenderer>();
    auto stub = GameObject::Create("ModalStub", root.get());
    // At 4000 units a side the stub reaches far past the row, which is 1000 wide. It starts
    // switched off and is handed to the view, which can reach it through ModalStub.
    stub->AddComponent<Widget>()->SetSize(4000, 4000);
    stub->SetActive(false);
    view->ModalStub = stub;
    OnUiLayer(*root);
    return root;
}

std::shared_ptr<GameObject> CounterWidget(GameObject* parent) {
    auto root = GameObject::Create("HandCounterWidget", parent);
    root->SetActive(false);
    root->AddComponent<Widget>();
    Child<Label>(*root, "Value", 0, 0, 100, 100);
    return root;
}

// Makes a drag area whose hit rectangle is a child widget, so its size is set apart from the area
// object. The width is 1000 + 400 = 1400, more than the narrowest screen's 1280, so there the area
// spans the full width. The bottom pivot makes the height count upwards from the parent's origin.
std::shared_ptr<UIDragAreaView> DropArea(GameObject& root, const std::string& name, float height) {
    auto area = GameObject::Create(name, &root)->AddComponent<UIDragAreaView>();
    auto rect = Child<Widget>(*area->GetGameObject(), "TargetArea", 0, 0, RowWidth + 400, height);
    rect->SetPivot(Pivot::Bottom);
    area->TargetArea = rect;
    return area;
}

std::shared_ptr<GameObject> HandPanel(GameObject* parent, const char* name) {
    auto root = TemplateParts::CoveringRoot(name, parent);
    auto view = root->AddComponent<HandPanelView>();
    view->KeyListener = root->AddComponent<UIKeyListener>();
    view->ElementSample = HandTemplates::ElementSample();
    auto bottom = GameObject::Create("Bottom", root.get());
    // The row, highlight, followers and both drop areas hang under this node, so pinning it to the
    // bottom edge keeps them together when the screen size changes.
    TemplateParts::Pin(*bottom, root->GetComponent<Widget>().get(), Pivot::Bottom);
    // The height is 160 + 20 = 180 and the offset 160 / 2 + 10 = 90, half of it, so a sprite
    // placed by its centre rests on the bottom edge and stands 20 above the row.
    auto highlight = Child<Sprite>(*bottom, "Highlight", 0, RowHeight / 2 + 10, RowWidth + 80, RowHeight + 20);
    TemplateParts::Picture(*highlight, "hand_highlight", Sprite::Type::Sliced);
    auto tween = highlight->GetGameObject()->AddComponent<WidgetTween>();
    tween->SetProperty(WidgetTween::Property::Alpha);
    tween->SetFrom(Vec3(0));
    tween->SetTo(Vec3(1));
    view->HighlightSprite = highlight;
    view->HighlightTween.push_back(tween);
    auto container = Child<Widget>(*bottom, "Elements", -RowWidth / 2, 0, RowWidth, RowHeight);
    // With this pivot at -500 the container's origin is the row's left end, not its middle.
    container->SetPivot(Pivot::BottomLeft);
    view->ElementsContainer = container;
    auto followers = TemplateParts::Grid(*bottom, 0, RowHeight, 60, RowHeight, 0);
    followers->AnimateSmoothly = true;
    view->DraggableContainer = followers;
    // The areas overlap: both start at the bottom edge, one 320 high and the other 160. A pointer
    // at height 240 is over the outer area but has left the inner one, while at 100 it is over
    // both.
    view->OutBoundsArea = DropArea(*bottom, "OutBounds", OutBoundsHeight);
    view->InBoundsArea = DropArea(*bottom, "InBounds", RowHeight);
    // The table above the hand, where released pictures go to the table.
    auto table = GameObject::Create("TableArea", root.get());
    auto tableRect = table->AddComponent<Widget>();
    // The 320 offset equals the outer drop area's height, so the table area begins where that one
    // ends. Changing OutBoundsHeight moves both. Without an overlay root the rectangle stays
    // unanchored.
    if (auto* overlay = tableRect->Root()) tableRect->SetAnchor(overlay, 0, OutBoundsHeight, 0, 0);
    auto area = table->AddComponent<DragArea>();
    table->AddComponent<GlobalDragListenerView>()->DragArea = area;
    OnUiLayer(*root);
    return root;
}

std::shared_ptr<GameObject> MobileHandOverlay(GameObject* parent) {
    auto root = TemplateParts::Root(EnumName(GUIElements::MobileHandOverlay), parent, ToggleSize, ToggleSize);
    auto area = root->GetComponent<Widget>();
    if (auto* overlay = area->Root())
        area->SetPointAnchor(overlay, Pivot::BottomRight, -CornerMargin - ToggleSize / 2, CornerMargin + ToggleSize / 2);
    auto view = root->AddComponent<HandOverlayView>();
    auto toggle = Child<Toggle>(*root, "HandToggle", 0, 0, ToggleSize, ToggleSize);
    view->HandToggle = toggle;
    // The button's picture shows the hand's cards; while the hand is shown the picture that hides
    // it lies over that. Both go with the toggle's picture when the hand is empty.
    const float picture = ToggleSize - 12;
    auto button = Child<Sprite>(*toggle->GetGameObject(), "ToggleSprite", 0, 0, picture, picture);
    TemplateParts::Picture(*button, "hand_button");
    view->ToggleSprite = button;
    auto hide = Child<Sprite>(*button->GetGameObject(), "HandSprite", 0, 0, picture, picture);
    TemplateParts::Picture(*hide, "hand_button_hide");
    hide->SetDepth(1);
    view->HandSprite = hide;
    OnUiLayer(*root);
    return root;
}

}  // namespace

// The static local is created on the first call and shared by all later ones, so every panel
// refers to the same sample.
std::shared_ptr<WindowTemplate> HandTemplates::ElementSample() {
    static auto sample = std::make_shared<WindowTemplate>("HandElement", Picture);
    return sample;
}

void HandTemplates::Register() {
    WindowTemplates::Register(HandElementView::CounterWidgetResource, CounterWidget);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::HandPanel),
                              [](GameObject* parent) { return HandPanel(parent, "HandPanel"); });
    // The same builder is registered under a second path; the lambda only supplies the root's
    // name.
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileHandPanel),
                              [](GameObject* parent) { return HandPanel(parent, "MobileHandPanel"); });
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileHandOverlay), MobileHandOverlay);
}

// Only the three windows are listed; the counter widget is registered above but not passed on
// here.
void HandTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::HandPanel, GUIElements::MobileHandPanel, GUIElements::MobileHandOverlay});
}

}  // namespace cv
