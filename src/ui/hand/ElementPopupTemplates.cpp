/*
 * Builds the element popups as object trees in code and hands WindowTemplates a builder under the
 * path of each window id. A builder makes the root, adds the view component, then creates the
 * parts and stores them in the view's fields, so the view has its parts once the builder returns.
 * The desktop and phone ids of an editor share one builder and differ just in the name given to
 * the root. AddTo offers the same ids to a store.
 */
#include "ui/hand/ElementPopupTemplates.h"

#include <string>

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/hand/CounterPanelView.h"
#include "ui/hand/ElementDetailView.h"
#include "ui/hand/PictureCounterPanelView.h"

namespace cv {
namespace {

// The fixed x positions and label widths further down fit these sizes, so changing one means
// checking the others.
constexpr float Width = 900, Height = 760, ButtonWidth = 120, ButtonHeight = 72;

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// The enlarged model of the element, for the view's mesh holder and renderer.
void Model(GameObject& root, ElementViewBase& view, float y) {
    // The view holds weak pointers to the two components, so it is the model object under the root
    // that keeps them alive.
    auto model = GameObject::Create("Model", &root);
    model->GetTransform().SetLocalPosition(Vec3(0, y, -10));
    view.MeshFilter = model->AddComponent<MeshFilter>();
    view.MeshRenderer = model->AddComponent<MeshRenderer>();
}

// The background that applies and closes, the element's picture area and the model.
void Frame(GameObject& root, CounterEditorView& view) {
    auto background = TemplateParts::Panel(root, "ClosePanel", 0, 0, Width, Height);
    background->SetHitTarget(true);
    background->GetGameObject()->AddComponent<UIKeyListener>();
    background->GetGameObject()->AddComponent<UIBetterEventTrigger>();
    view.ClosePanel = background->GetGameObject()->shared_from_this();
    auto area = Child<Widget>(root, "ElementArea", 0, 60, 400, 400);
    // Depths order the parts: the picture area is 1, the buttons 2, and the counter's value label
    // 3 because it lies over the picture area.
    area->SetDepth(1);
    view.ElementArea = area;
    Model(root, view, 60);
}

std::shared_ptr<Button> StepButton(GameObject& root, const char* name, const char* caption, float x, float y) {
    auto button = Child<Button>(root, name, x, y, ButtonWidth, ButtonHeight);
    button->SetDepth(2);
    Child<Label>(*button->GetGameObject(), "Caption", 0, 0, ButtonWidth - 16, ButtonHeight - 16)->SetText(caption);
    TemplateParts::Skin(*button);
    return button;
}

// The editor's window with its view of class V, the background, the picture area and the model.
template <class V>
std::shared_ptr<V> Editor(const std::string& name, GameObject* parent, std::shared_ptr<GameObject>& root) {
    // The root goes back through the reference because the caller needs both: the view to fill in
    // its buttons and labels, and the root to return. V has to derive from CounterEditorView,
    // which Frame expects.
    root = Root(name, parent, Width, Height);
    auto view = root->AddComponent<V>();
    Frame(*root, *view);
    return view;
}

std::shared_ptr<Label> Text(GameObject& root, const char* name, float y, float width, float height, int32_t depth) {
    auto label = Child<Label>(root, name, 0, y, width, height);
    label->SetDepth(depth);
    return label;
}

// -760 / 2 + 70 = -310, which is 70 units above the lower edge when the origin is the window's
// centre.
constexpr float Row = -Height / 2 + 70;

std::shared_ptr<GameObject> CounterPanel(const std::string& name, GameObject* parent) {
    std::shared_ptr<GameObject> root;
    auto view = Editor<CounterPanelView>(name, parent, root);
    // Buttons 120 wide at a step of 130 leave gaps of 10. The inner pair ends at -60 and starts at
    // 60, and DiffLabel fills the 120 between them.
    view->Minus100Btn = StepButton(*root, "Minus100Btn", "-100", -380, Row);
    view->Minus10Btn = StepButton(*root, "Minus10Btn", "-10", -250, Row);
    view->MinusBtn = StepButton(*root, "MinusBtn", "-1", -120, Row);
    view->PlusBtn = StepButton(*root, "PlusBtn", "+1", 120, Row);
    view->Plus10Btn = StepButton(*root, "Plus10Btn", "+10", 250, Row);
    view->Plus100Btn = StepButton(*root, "Plus100Btn", "+100", 380, Row);
    view->CurrentValueLabel = Text(*root, "CurrentValueLabel", 60, 360, 160, 3);
    view->DiffLabel = Text(*root, "DiffLabel", Row, 120, ButtonHeight, 2);
    return root;
}

std::shared_ptr<GameObject> PictureCounterPanel(const std::string& name, GameObject* parent) {
    std::shared_ptr<GameObject> root;
    auto view = Editor<PictureCounterPanelView>(name, parent, root);
    // The inner edges of the buttons are at -190 and 190, so the label of 360, from -180 to 180,
    // keeps 10 units from both.
    view->MinusBtn = StepButton(*root, "MinusBtn", "<", -250, Row);
    view->PlusBtn = StepButton(*root, "PlusBtn", ">", 250, Row);
    view->CurrentValueLabel = Text(*root, "CurrentValueLabel", Row, 360, ButtonHeight, 2);
    return root;
}

// The detailed view: the model over the whole window, the key listener that closes it and
// the loading stub, hidden until a picture loads.
std::shared_ptr<GameObject> ElementDetail(const std::string& name, GameObject* parent) {
    auto root = Root(name, parent, Width, Height);
    auto view = root->AddComponent<ElementDetailView>();
    Model(*root, *view, 0);
    view->Listener = root->AddComponent<UIKeyListener>();
    auto stub = Child<Label>(*root, "LoadingStub", 0, 0, 360, 80);
    stub->SetText("...");
    stub->GetGameObject()->SetActive(false);
    view->LoadingStub = stub->GetGameObject()->shared_from_this();
    return root;
}

template <auto Build>
void RegisterAs(GUIElements gui) {
    // The builder runs after this call has returned, so it carries the name with it. Two ids can
    // share a Build function and still get roots with different names.
    WindowTemplates::Register(DialogTemplates::PathOf(gui), [name = EnumName(gui)](GameObject* parent) { return Build(name, parent); });
}

}  // namespace

void ElementPopupTemplates::Register() {
    RegisterAs<CounterPanel>(GUIElements::CounterPanel);
    RegisterAs<CounterPanel>(GUIElements::MobileCounterPanel);
    RegisterAs<PictureCounterPanel>(GUIElements::PictureCounterPanel);
    RegisterAs<PictureCounterPanel>(GUIElements::MobilePictureCounterPanel);
    RegisterAs<ElementDetail>(GUIElements::ElementDetail);
}

void ElementPopupTemplates::AddTo(ResourceStorage& storage) {
    // Register names the same five ids; a new popup has to be added in both places.
    DialogTemplates::AddMissing(storage, {GUIElements::CounterPanel, GUIElements::MobileCounterPanel,
                                          GUIElements::PictureCounterPanel, GUIElements::MobilePictureCounterPanel,
                                          GUIElements::ElementDetail});
}

}  // namespace cv
