/*
 * Builds the setup editor's windows in code: each factory creates a root object, hangs widgets
 * under it and stores handles to them in the view component, which does the work at run time.
 * Register ties template paths to the factories, so a window is built only when its path is asked
 * for. The catalog panel also gets the entry factory itself, with which it makes its slots.
 * Positions are offsets from the parent's centre, and depths decide which part lies on top. The
 * order in which toggles and path buttons are pushed into a view's lists matters, since the view
 * works with their indices.
 */
#include "ui/setup/SetupTemplates.h"

#include <string>

#include "app/GUIElements.h"
#include "core/resources/ResourceStorage.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/QualitySettings.h"
#include "ui/catalog/CatalogDetailView.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/DraggableElement.h"
#include "ui/menu/ScreenTemplates.h"
#include "ui/setup/CatalogPanelView.h"
#include "ui/setup/SettingsPanelView.h"

namespace cv {
namespace {

// Lets the factories write Child<Label>(...) for the shared helper. It is a pointer to a function,
// and default arguments do not work through one, so each call has to pass the full argument list.
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// Builds a small badge that starts hidden and returns a weak handle to its object, for the view to
// switch on. The label is made only when withLabel is set and there is a place to store it; the
// refresh sign passes false and gets a picture alone.
std::weak_ptr<GameObject> Marker(GameObject& parent, const std::string& name, float x, float y, float size,
                                 const std::string& sprite, bool withLabel, std::weak_ptr<Label>* label = nullptr) {
    auto mark = Child<Sprite>(parent, name, x, y, size, size);
    TemplateParts::Picture(*mark, sprite);
    mark->SetDepth(3);
    if (withLabel && label) {
        auto text = Child<Label>(*mark->GetGameObject(), "Label", 0, 0, size, size);
        text->SetDepth(4);
        *label = text;
    }
    mark->GetGameObject()->SetActive(false);
    return mark->GetGameObject()->weak_from_this();
}

// The position is the centre of the 40 wide box. The caption is centred 120 to the right and is
// 200 wide, so it runs from 20 to 220, starting right at the box's edge.
std::shared_ptr<Toggle> CheckToggle(GameObject& parent, const std::string& name, float x, float y, const std::string& key) {
    auto toggle = Child<Toggle>(parent, name, x, y, 40, 40);
    toggle->SetDepth(2);
    auto mark = Child<Sprite>(*toggle->GetGameObject(), "Checkmark", 0, 0, 32, 32);
    TemplateParts::Picture(*mark, "checkmark");
    mark->SetDepth(3);
    toggle->Checkmark = mark;
    TemplateParts::Box(*toggle);
    Child<Label>(*toggle->GetGameObject(), "Caption", 120, 0, 200, 40)->GetGameObject()->AddComponent<LocalizeLabel>(key);
    return toggle;
}

constexpr auto CaptionButton = &TemplateParts::CaptionButton;

// Returns the text button, not the outer background sprite. The button's object is a direct child
// of that sprite, and CatalogPanel relies on this when it takes the parent as the path background.
std::shared_ptr<TextButton> PathButton(GameObject& parent, int index) {
    auto back = Child<Sprite>(parent, "PathBack" + std::to_string(index), 0, 0, 130, 36);
    TemplateParts::Picture(*back, "path_background", Sprite::Type::Sliced);
    auto button = Child<cv::Button>(*back->GetGameObject(), "PathButton", 0, 0, 120, 32);
    button->SetDepth(1);
    auto label = Child<Label>(*button->GetGameObject(), "Label", 0, 0, 116, 32);
    label->SetDepth(2);
    // No key is given here, unlike in CheckToggle, because the folder a path button stands for is
    // not known while the template is built.
    label->GetGameObject()->AddComponent<LocalizeLabel>();
    auto text = button->GetGameObject()->AddComponent<TextButton>();
    text->Button = button;
    text->Label = label;
    return text;
}

std::shared_ptr<GameObject> CatalogPanel(GameObject* parent) {
    // The entry height plus 120 for the strips above and below the row: 150 + 120 = 270, so the
    // top edge is at 135 and the bottom edge at -135.
    const float height = SetupTemplates::EntryHeight + 120;
    auto root = GameObject::Create("CatalogPanel", parent);
    root->SetActive(false);
    auto base = root->AddComponent<Widget>();
    base->SetSize(SetupTemplates::RowWidth + 160, height);
    auto fade = root->AddComponent<WidgetTween>();
    fade->SetProperty(WidgetTween::Property::Alpha);
    fade->SetFrom(Vec3(0));
    fade->SetTo(Vec3(1));
    auto view = root->AddComponent<CatalogPanelView>();
    view->AppearTween = {fade};
    view->BaseContainer = base;

    auto background =
        TemplateParts::Panel(*root, "Background", 0, 0, SetupTemplates::RowWidth + 160, height, "catalog_background");
    background->SetHitTarget(true);

    // Entries are 120 wide and 1.1 widths apart, a step of 132. Seven take 6 * 132 + 120 = 912 of
    // the 1000 units; an eighth would need 1044.
    auto area = Child<Widget>(*root, "ViewArea", 0, -20, SetupTemplates::RowWidth, SetupTemplates::EntryHeight);
    auto grid = GameObject::Create("ElementsGrid", area->GetGameObject())->AddComponent<Grid>();
    grid->CellHeight = SetupTemplates::EntryHeight;
    grid->MaxPerLine = 0;
    view->ViewArea = area;
    view->ElementsGrid = grid;
    // The sample sits outside the row, so the row's grid never lays it out.
    auto sample = SetupTemplates::CatalogEntry(root.get());
    sample->SetName("ElementViewSample");
    view->ElementViewSample = sample->GetComponent<CatalogElementView>();
    // The factory is stored, not called, so every slot made from it is a fresh entry that shares
    // no widgets with the sample.
    view->ElementViewCopy = &SetupTemplates::CatalogEntry;

    // The row ends at 500 on either side. The page buttons are centred at 540 and are 48 wide, so
    // they cover 516 to 564, clear of the row and inside the panel's edge at 580.
    const float half = SetupTemplates::RowWidth / 2;
    view->BackwardBtn = TemplateParts::SpriteButton(*root, "BackwardBtn", -half - 40, -20, 48, 96, "arrow_left", 2);
    view->ForwardBtn = TemplateParts::SpriteButton(*root, "ForwardBtn", half + 40, -20, 48, 96, "arrow_right", 2);
    view->BackBtn = TemplateParts::SpriteButton(*root, "BackBtn", -half - 40, height / 2 - 30, 48, 40, "icon_back", 2);

    auto path = GameObject::Create("PathHolder", root.get());
    path->GetTransform().SetLocalPosition(Vec3(-half / 2, height / 2 - 30, 0));
    auto pathTable = path->AddComponent<UIBetterTable>();
    pathTable->columns = 0;
    view->PathHolder = pathTable;
    // Both lists grow in the same pass, so PathButtons[i] always sits on PathBacks[i]. Five is the
    // number of path steps that can be shown at once.
    for (int i = 0; i < 5; ++i) {
        auto button = PathButton(*path, i);
        view->PathButtons.push_back(button);
        view->PathBacks.push_back(button->GetGameObject()->Parent()->weak_from_this());
    }

    auto search = Child<InputField>(*root, "SearchInput", half - 120, height / 2 - 30, 220, 40);
    search->SetDepth(2);
    auto searchText = Child<Label>(*search->GetGameObject(), "Text", 0, 0, 210, 36);
    searchText->SetDepth(3);
    search->TextLabel = searchText;
    TemplateParts::Field(*search);
    search->SetCharacterLimit(100);
    view->SearchInput = search;

    auto filters = GameObject::Create("FiltersHolder", root.get());
    filters->GetTransform().SetLocalPosition(Vec3(0, -height / 2 + 24, 0));
    auto filtersTable = filters->AddComponent<UIBetterTable>();
    filtersTable->columns = 0;
    view->FiltersHolder = filtersTable;
    int i = 0;
    // The order of the keys is a contract with CatalogPanelView::FilterTypes, where toggle i asks
    // for the kinds in row i. Moving, adding or dropping a key here needs the same change there.
    for (const char* key : {"filter_cards", "filter_tiles", "filter_tokens", "filter_dice", "filter_pieces", "filter_boards",
                            "filter_other"})
        view->Filters.push_back(CheckToggle(*filters, "Filter" + std::to_string(i++), 0, 0, key));
    return root;
}

std::shared_ptr<GameObject> CatalogDetail(GameObject* parent) {
    auto root = TemplateParts::CoveringRoot("CatalogDetail", parent);
    auto view = root->AddComponent<CatalogDetailView>();
    // The picture starts with no size, so it takes up no room until it is given one. The loading
    // stub lies above it and, unlike the stub of a catalog entry, is not switched off here.
    auto picture = Child<UITexture>(*root, "Picture", 0, 0, 0, 0);
    picture->SetDepth(1);
    view->Picture = picture;
    auto stub = Child<Sprite>(*root, "LoadingStub", 0, 0, 96, 96);
    TemplateParts::Picture(*stub, "loading");
    stub->SetDepth(2);
    view->LoadingStub = stub->GetGameObject()->weak_from_this();
    return root;
}

std::shared_ptr<GameObject> SettingsPanel(GameObject* parent) {
    // Each quality level adds a row of 50. With three levels the height is 350: decks at 125,
    // hands at 75, the levels at 15, -35 and -85, and OK at -135. The gap between the last level
    // and OK stays 50 for any number of levels.
    const float width = 480, height = 200 + 50 * QualitySettings::LevelCount;
    auto root = TemplateParts::Root("SettingsPanel", parent, width, height);
    auto view = root->AddComponent<SettingsPanelView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, height);
    background->SetHitTarget(true);
    view->Background = background;
    float y = height / 2 - 50;
    view->_enableDecksToggle = CheckToggle(*root, "EnableDecks", -width / 2 + 50, y, "settings_allow_decks");
    view->_enableHand = CheckToggle(*root, "EnableHand", -width / 2 + 50, y - 50, "settings_allow_hand");
    y -= 110;
    // The view takes a toggle's index as its quality level, so the toggles must be pushed in
    // ascending level order without gaps.
    for (int32_t level = 0; level < QualitySettings::LevelCount; ++level)
        view->QualityToggles.push_back(CheckToggle(*root, "Quality" + std::to_string(level), -width / 2 + 50, y - 50.0f * level,
                                                   "settings_quality_" + std::to_string(level)));
    view->_okButton = CaptionButton(*root, "OkButton", 0, -height / 2 + 40, 140, "ok");
    view->_closeButton =
        TemplateParts::SpriteButton(*root, "CloseButton", width / 2 - 24, height / 2 - 24, 32, 32, "icon_close", 2);
    return root;
}

}  // namespace

// Serves both as the sample and as the factory for the slots. Folder and element parts are built
// into the same entry, because a slot is reused for every page and may have to show either kind.
std::shared_ptr<GameObject> SetupTemplates::CatalogEntry(GameObject* parent) {
    auto root = GameObject::Create("CatalogElement", parent);
    root->SetActive(false);
    auto container = root->AddComponent<Widget>();
    container->SetSize(EntryWidth, EntryHeight);
    auto view = root->AddComponent<CatalogElementView>();
    view->WidgetContainer = container;

    auto folder = Child<Sprite>(*root, "FolderSprite", 0, 10, EntryWidth - 20, EntryWidth - 20);
    TemplateParts::Picture(*folder, "folder");
    folder->SetDepth(1);
    view->FolderSprite = folder;
    auto folderButton = Child<Button>(*root, "FolderButton", 0, 0, EntryWidth, EntryHeight);
    folderButton->SetDepth(1);
    view->FolderButton = folderButton;
    auto elementButton = Child<Button>(*root, "ElementButton", 0, 0, EntryWidth, EntryHeight);
    view->ElementButton = elementButton;

    auto area = Child<Widget>(*root, "PreviewArea", 0, 10, EntryWidth - 20, EntryWidth - 20);
    view->PreviewArea = area;
    auto picture = Child<UITexture>(*area->GetGameObject(), "PreviewTexture", 0, 0, EntryWidth - 20, EntryWidth - 20);
    picture->SetDepth(3);
    // The picture takes the pointer above the buttons: its trigger hears the clicks and hovers,
    // and it is what a drag carries.
    picture->SetHitTarget(true);
    view->PreviewTexture = picture;
    view->EventTrigger = picture->GetGameObject()->AddComponent<EventTrigger>();
    // A drag carries a copy of the picture; the entry stays in its slot.
    auto drag = picture->GetGameObject()->AddComponent<DraggableElement>();
    drag->cloneOnDrag = true;
    // The function is stored in a component on the picture's own object. Holding the picture
    // strongly there would let the object keep its own part alive, so only a weak pointer is
    // captured.
    std::weak_ptr<UITexture> source = picture;
    drag->Target = [source](GameObject* parent) {
        auto copy = GameObject::Create("DraggedPreview", parent);
        auto dragged = copy->AddComponent<UITexture>();
        // Texture and size are read when the copy is made, so it carries what the slot shows at
        // that moment. If the picture is already gone, a copy without a texture is still returned.
        if (auto from = source.lock()) {
            dragged->SetMainTexture(from->MainTexture());
            dragged->SetSize(from->Width(), from->Height());
        }
        // Higher than any depth set within the entry, where the hover frame is the topmost at 5.
        dragged->SetDepth(10);
        dragged->SetHitTarget(true);
        copy->AddComponent<DraggableElement>();
        return copy;
    };

    // Centred at -59 and 28 high, the name covers -73 to -45, just below the preview square, which
    // ends at -40.
    auto name = Child<Label>(*root, "NameLabel", 0, -EntryHeight / 2 + 16, EntryWidth, 28);
    name->SetDepth(2);
    name->SetColor(CatalogElementView::NormalColor);
    view->NameLabel = name;
    auto hover = Child<Sprite>(*root, "Hover", 0, 0, EntryWidth, EntryHeight);
    TemplateParts::Picture(*hover, "catalog_hover", Sprite::Type::Sliced);
    hover->SetDepth(5);
    view->Hover = hover->GetGameObject()->weak_from_this();
    view->HintNameLabel = Child<Label>(*hover->GetGameObject(), "HintNameLabel", 0, 20, EntryWidth, 28);
    view->HintSizeLabel = Child<Label>(*hover->GetGameObject(), "HintSizeLabel", 0, -10, EntryWidth, 28);
    hover->GetGameObject()->SetActive(false);

    auto stub = Child<Sprite>(*root, "LoadingStub", 0, 10, 48, 48);
    TemplateParts::Picture(*stub, "loading");
    stub->SetDepth(3);
    stub->GetGameObject()->SetActive(false);
    view->LoadingStub = stub->GetGameObject()->weak_from_this();
    // The three badges take separate corners: refresh at the top left, the table count at the top
    // right, and the catalog count at the lower right, raised to -31 to stay above the name.
    view->RefreshSign = Marker(*root, "RefreshSign", -EntryWidth / 2 + 16, EntryHeight / 2 - 16, 24, "icon_refresh", false);
    view->CountOnTable = Marker(*root, "CountOnTable", EntryWidth / 2 - 16, EntryHeight / 2 - 16, 28, "badge_table", true,
                                &view->CountOnTableLabel);
    view->CountInCatalog = Marker(*root, "CountInCatalog", EntryWidth / 2 - 16, -EntryHeight / 2 + 44, 28, "badge_group",
                                  true, &view->CountInCatalogLabel);
    return root;
}

void SetupTemplates::Register() {
    WindowTemplates::Register(ScreenTemplates::PanelPath(ScreenTemplates::CatalogPanel), CatalogPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::CatalogDetail), CatalogDetail);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::SettingsPanel), SettingsPanel);
}

void SetupTemplates::AddTo(ResourceStorage& storage) {
    // The catalog panel is left out because it is not a window of its own; the setup screen
    // carries it.
    DialogTemplates::AddMissing(storage, {GUIElements::CatalogDetail, GUIElements::SettingsPanel});
}

}  // namespace cv
