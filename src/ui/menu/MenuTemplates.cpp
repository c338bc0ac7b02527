#include "ui/menu/MenuTemplates.h"

#include "app/GUIElements.h"
#include "core/resources/ResourceStorage.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/ScrollView.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/menu/GameRulesView.h"
#include "ui/menu/MainMenuPanelView.h"
#include "ui/menus/VisualElement.h"

namespace cv {
namespace {

template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

constexpr float MenuWidth = 360;
constexpr float HeaderHeight = 220;

constexpr auto CoveringRoot = &TemplateParts::CoveringRoot;

// One item of the menu: a text button over the row and a separator line below it, hanging
// from the item's origin, where the menu's grid puts it.
std::shared_ptr<GameObject> MenuItem(GameObject* parent) {
    auto item = GameObject::Create("MenuItem", parent);
    item->SetActive(false);
    auto visual = item->AddComponent<VisualElement>();
    auto text = item->AddComponent<TextButton>();
    constexpr float middle = -MenuTemplates::ItemHeight / 2;
    auto button = Child<Button>(*item, "Button", 0, middle, MenuWidth - 24, MenuTemplates::ItemHeight - 8);
    button->SetDepth(2);
    auto label = Child<Label>(*button->GetGameObject(), "Label", 0, 0, MenuWidth - 40, MenuTemplates::ItemHeight - 16);
    label->SetDepth(3);
    label->GetGameObject()->AddComponent<LocalizeLabel>();
    text->Button = button;
    text->Label = label;
    visual->Button = text;
    TemplateParts::Skin(*button, "menu_item");
    auto separator = Child<Sprite>(*item, "Separator", 0, -MenuTemplates::ItemHeight + 1, MenuWidth - 24, 2);
    TemplateParts::Picture(*separator, "menu_separator", Sprite::Type::Sliced);
    visual->Separator = separator->GetGameObject()->shared_from_this();
    return item;
}

// The main menu: the menu button in the top left corner, and below it the panel that slides
// down from behind the top edge: the logo and texts, then the items in rows. Both keep to the
// screen's top left corner as the screen changes.
std::shared_ptr<GameObject> MainMenu(GameObject* parent) {
    constexpr float margin = 16, button = 64;
    auto root = CoveringRoot("GameMainMenuPanel", parent);
    auto view = root->AddComponent<MainMenuPanelView>();
    auto* screen = root->GetComponent<Widget>().get();

    // The panel's frame: local positions from the screen's top left corner.
    auto corner = GameObject::Create("Menu", root.get());
    TemplateParts::Pin(*corner, screen, Pivot::TopLeft);
    auto main = Child<Widget>(*corner, "MainContainer", 0, 0, MenuWidth, 0);
    auto slide = main->GetGameObject()->AddComponent<WidgetTween>();
    slide->SetProperty(WidgetTween::Property::LocalPosition);
    slide->SetTo(Vec3(0));
    view->MainContainer = main;
    view->AppearTween = {slide};

    auto& panel = *main->GetGameObject();
    const float x = MenuWidth / 2 + margin, textWidth = MenuWidth - 32;
    auto logo = Child<UITexture>(panel, "GameLogo", x, -90, 160, 120);
    logo->SetDepth(2);
    view->GameLogo = logo;
    view->GameNameLabel = Child<Label>(panel, "GameNameLabel", x, -166, textWidth, 28);
    view->GameSetupLabel = Child<Label>(panel, "GameSetupLabel", x, -190, textWidth, 20);
    view->PlayersInfoLabel = Child<Label>(panel, "PlayersInfoLabel", x, -210, textWidth, 20);
    // The items hang below this line; their container's bottom follows their number.
    auto menuTop = Child<Widget>(panel, "MenuTop", x, -HeaderHeight, MenuWidth, 0);
    auto container = Child<Widget>(panel, "MenuContainer", x, -HeaderHeight, MenuWidth, 0);
    container->SetPivot(Pivot::Top);
    container->SetAnchor(menuTop.get(), 0, 0, 0, 0);
    auto grid = container->GetGameObject()->AddComponent<Grid>();
    grid->CellWidth = MenuWidth;
    grid->CellHeight = MenuTemplates::ItemHeight;
    grid->MaxPerLine = 1;
    view->MenuContainer = container;
    auto area = Child<Widget>(panel, "ContentArea", x, 0, MenuWidth, HeaderHeight);
    area->SetAnchor(container.get(), 0, 0, 0, HeaderHeight);
    view->ContentArea = area;
    // Its frame reaches out past the items and the sides, and meets the top edge.
    auto background = Child<Sprite>(panel, "Background", x, 0, MenuWidth, HeaderHeight);
    TemplateParts::Picture(*background, "menu_background", Sprite::Type::Sliced);
    background->SetHitTarget(true);
    background->SetAnchor(area.get(), -8, -8, 8, 0);
    view->Background = background;
    view->ElementSample = MenuItem;

    auto link = TemplateParts::SpriteButton(*root, "LinkButton", 0, 0, button, button, "menu_button", 4);
    auto picture = link->GetGameObject()->GetComponent<Sprite>();
    picture->SetPointAnchor(screen, Pivot::TopLeft, margin + button / 2, -margin - button / 2);
    view->LinkButton = link;
    view->LinkWidget = picture;
    return root;
}

// One rule page: its picture hanging from the page's top, a loading stub over it until it
// arrives and an error sign when it does not.
std::shared_ptr<GameObject> RulePage(GameObject* parent) {
    auto page = GameObject::Create("RulePage", parent);
    page->SetActive(false);
    auto item = page->AddComponent<GameRulesItemView>();
    auto width = Child<Widget>(*page, "ContentPanel", 0, 0, 1024, 0);
    width->SetPivot(Pivot::Top);
    item->ContentPanel = width;
    auto picture = Child<UITexture>(*page, "Texture", 0, 0, 1024, 0);
    picture->SetPivot(Pivot::Top);
    picture->SetDepth(1);
    item->Texture = picture;
    auto stub = Child<Sprite>(*page, "LoadingStub", 0, -60, 96, 96);
    TemplateParts::Picture(*stub, "loading");
    stub->SetDepth(2);
    item->LoadingStub = stub->GetGameObject()->shared_from_this();
    auto error = Child<Sprite>(*page, "ErrorSign", 0, -60, 96, 96);
    TemplateParts::Picture(*error, "error");
    error->SetDepth(2);
    error->GetGameObject()->SetActive(false);
    item->ErrorSign = error->GetGameObject()->shared_from_this();
    return page;
}

// The rule-book viewer: the page area between its margins, the page list scrolling in it,
// the counter at the bottom, the close button at the top right and the paging buttons at the
// sides; a click beside the pages closes it.
std::shared_ptr<GameObject> GameRules(GameObject* parent) {
    auto root = CoveringRoot("GameRules", parent);
    auto view = root->AddComponent<GameRulesView>();
    auto* rootArea = root->GetComponent<Widget>().get();

    auto panel = Child<Widget>(*root, "Panel", 0, 0, rootArea->Width(), rootArea->Height());
    panel->GetGameObject()->AddComponent<ClipPanel>();
    panel->SetAnchor(rootArea);
    view->Panel = panel;

    auto listener = Child<Sprite>(*panel->GetGameObject(), "Listener", 0, 0, panel->Width(), panel->Height());
    TemplateParts::Picture(*listener, "rules_background");
    listener->SetAnchor(panel.get());
    listener->SetHitTarget(true);
    view->Listener = listener->GetGameObject()->AddComponent<EventTrigger>();

    auto content = Child<Widget>(*panel->GetGameObject(), "ContentPanel", 0, 0, panel->Width(), panel->Height());
    content->SetAnchor(panel.get());
    view->ContentPanel = content;

    auto scrollArea = Child<Widget>(*panel->GetGameObject(), "ScrollView", 0, 0, panel->Width(), panel->Height());
    scrollArea->SetPivot(Pivot::Top);
    scrollArea->SetDepth(1);
    scrollArea->SetHitTarget(true);
    scrollArea->SetAnchor(content.get());
    auto* scrollObject = scrollArea->GetGameObject();
    auto clip = scrollObject->AddComponent<ClipPanel>();
    clip->SetClipping(true);
    auto scroll = scrollObject->AddComponent<ScrollView>();
    view->ScrollView = scroll;
    view->ScrollEvents = scrollObject->AddComponent<UIBetterEventTrigger>();
    auto table = GameObject::Create("Table", scrollObject);
    scroll->Content = table;
    view->Table = table;
    view->TablePadding = MenuTemplates::PagePadding;
    view->ImageSample = RulePage;

    auto count = Child<Label>(*panel->GetGameObject(), "CountLabel", 0, -panel->Height() / 2 + 30, 200, 32);
    count->SetDepth(5);
    view->CountLabel = count;

    view->ColseButton = TemplateParts::SpriteButton(*panel->GetGameObject(), "ColseButton", panel->Width() / 2 - 50,
                                                    panel->Height() / 2 - 50, 64, 64, "icon_close", 5);

    auto navigation = Child<Widget>(*panel->GetGameObject(), "Navigation", 0, 0, panel->Width(), 0);
    auto navigationView = navigation->GetGameObject()->AddComponent<GameRulesNavigationView>();
    auto fade = navigation->GetGameObject()->AddComponent<WidgetTween>();
    fade->SetProperty(WidgetTween::Property::Alpha);
    fade->SetFrom(Vec3(0));
    fade->SetTo(Vec3(1));
    navigationView->Tweener = fade;
    navigationView->NavigationPanel = navigation->GetGameObject()->shared_from_this();
    for (const char* side : {"LeftButton", "RightButton"}) {
        const float x = (side[0] == 'L' ? -1 : 1) * (panel->Width() / 2 - 60);
        auto button = TemplateParts::SpriteButton(*navigation->GetGameObject(), side, x, 0, 80, 120,
                                                  side[0] == 'L' ? "arrow_left" : "arrow_right", 5);
        (side[0] == 'L' ? navigationView->LeftButton : navigationView->RightButton) = button;
    }
    view->Navigation = navigationView;
    return root;
}

}  // namespace

void MenuTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::GameMainMenuPanel), MainMenu);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::GameRules), GameRules);
}

void MenuTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::GameMainMenuPanel, GUIElements::GameRules});
}

}  // namespace cv
