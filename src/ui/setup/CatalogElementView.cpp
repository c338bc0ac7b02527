/*
 * Runs one slot of the catalog: SetElement copies an entry in, lets go of the previous picture and
 * redraws the slot. A preview is asked for through LoadTextureSignal with a fresh reply signal,
 * and OnLoadDone shows the texture when that signal fires. Events of the trigger, the folder
 * button and the draggable picture become ClickSignal and DragReleaseSignal for the slot's owner,
 * while Update turns a lasting hover into a highlight. Awake attaches the input listeners and
 * OnDestroy takes them off.
 */
#include "ui/setup/CatalogElementView.h"

#include <cctype>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/UICamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/catalog/ShowCatalogDetailCommand.h"
#include "ui/framework/DraggableElement.h"

namespace cv {

namespace {
// Mouse buttons have negative touch ids here; IsPointer compares them with the camera's current
// touch id.
constexpr int32_t LeftButton = -1;
constexpr int32_t RightButton = -2;

// An object that is unset or already gone is skipped, so callers need no check of their own.
void SetActive(const std::weak_ptr<GameObject>& object, bool active) {
    if (auto o = object.lock()) o->SetActive(active);
}
}  // namespace

void CatalogElementView::Awake() {
    ViewBehaviour::Awake();
    if (auto folder = FolderButton.lock()) _folderClick = folder->OnClickSignal.AddListener([this] { OnClick(); });
    if (auto picture = PreviewTexture.lock()) {
        auto drag = picture->GetGameObject()->GetComponent<DraggableElement>();
        Log::Assert(drag != nullptr, "Can't find DraggableElement component on catalog element texture");
        if (drag) {
            _draggableElement = drag;
            // The signals are shared with the copies a drag makes, so the drags of copies are heard.
            _dragRelease = drag->OnReleaseSignal->AddListener([this](GameObject* target) { OnDragRelease(target); });
            _dragStart = drag->OnDragStartSignal->AddListener([this] { OnDragStart(); });
        }
    }
    if (auto trigger = EventTrigger.lock()) {
        _click = trigger->OnClickSignal.AddListener([this] { OnClick(); });
        _doubleClick = trigger->OnDoubleClickSignal.AddListener([this] { OnDoubleClick(); });
        _hover = trigger->OnHoverSignal.AddListener([this](bool over) {
            if (over) OnHoverOver();
            else OnHoverOut();
        });
    }
}

void CatalogElementView::OnDestroy() {
    // A fetch under way keeps the reply signal alive, and its listener captures this view by raw
    // pointer; without the removal a late picture would reach a destroyed view.
    AbortLoad();
    if (auto folder = FolderButton.lock()) folder->OnClickSignal.RemoveListener(_folderClick);
    // Because drag copies share these signals, they can outlive this view, and the listeners have
    // to be removed by hand.
    if (auto drag = _draggableElement.lock()) {
        drag->OnReleaseSignal->RemoveListener(_dragRelease);
        drag->OnDragStartSignal->RemoveListener(_dragStart);
    }
    if (auto trigger = EventTrigger.lock()) {
        trigger->OnClickSignal.RemoveListener(_click);
        trigger->OnDoubleClickSignal.RemoveListener(_doubleClick);
        trigger->OnHoverSignal.RemoveListener(_hover);
    }
    ViewBehaviour::OnDestroy();
    ClickSignal.RemoveAllListeners();
    DragReleaseSignal.RemoveAllListeners();
    LoadTextureSignal.RemoveAllListeners();
}

// Without a box the result is the bare type name, untranslated. With one, X and Y are shown to one
// decimal: a box of 12 by 8.5 gives the translated kind followed by "12.0 x 8.5 cm".
std::string CatalogElementView::SizeHint(CatalogElementAdapter::ElementType type, const std::optional<Vector3>& boundingBox) {
    const std::string name = EnumName(type);
    if (!boundingBox) return name;
    std::string key = "element_" + name;
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string kind = Localization::Instance().Get(key);
    // A key without a translation answers with itself.
    if (kind.empty() || kind.find("element_") != std::string::npos) kind = name;
    return Format("{0} {1:N1} x {2:N1} cm", kind, boundingBox->X, boundingBox->Y);
}

// Expects an earlier load to be aborted already, as SetElement does: _loadSignal and _loadListener
// are overwritten here, and the old listener could then no longer be removed.
void CatalogElementView::RefreshView() {
    // Escaped so that markup characters in a name show as text.
    if (auto label = NameLabel.lock()) label->SetText(Label::Escape(Element.Name));
    IsContainer = Element.Type == CatalogElementAdapter::ElementType::Container;
    SetIsEnabled(IsContainer);

    // Cleared first, so a reused slot does not show the previous entry's picture while the new one
    // loads.
    if (auto preview = PreviewTexture.lock()) preview->SetMainTexture(nullptr);
    if (!Element.Url.empty()) {
        auto area = PreviewArea.lock();
        // The area's size is cut to whole units, so 127.9 becomes 127; without an area the request
        // is built for 0 by 0.
        _loadSignal = LoadTexture(Element.Url, area ? static_cast<int32_t>(area->Width()) : 0,
                                  area ? static_cast<int32_t>(area->Height()) : 0);
        SetActive(LoadingStub, true);
        _loadListener = _loadSignal->AddListener([this](const std::shared_ptr<Texture2D>& texture) { OnLoadDone(texture); });
    }

    if (!IsContainer) {
        if (auto label = HintNameLabel.lock()) label->SetText(Label::Escape(Element.Name));
        if (auto label = HintSizeLabel.lock()) label->SetText(SizeHint(Element.Type, Element.BoundingBox));
    }

    SetActive(Hover, false);
    RefreshNeedUpdate();
    RefreshCountOnTable();
    // A group of one shows no count; the badge appears from 2 up.
    SetActive(CountInCatalog, Element.TotalInGroup > 1);
    if (auto label = CountInCatalogLabel.lock()) label->SetText(Format("{0}", Element.TotalInGroup));
    if (auto folder = FolderSprite.lock()) folder->GetGameObject()->SetActive(IsContainer);
    if (auto button = ElementButton.lock()) button->SetIsEnabled(!IsContainer);
}

void CatalogElementView::SetElement(const CatalogElementAdapter& entry) {
    Element = entry;
    // Has to precede RefreshView, or a late picture of the previous entry would land in the slot
    // of the new one.
    AbortLoad();
    RefreshView();
}

void CatalogElementView::AbortLoad() {
    if (!_loadSignal) return;
    // The fetch itself goes on; its picture is dropped.
    _loadSignal->RemoveListener(_loadListener);
    _loadSignal.reset();
}

void CatalogElementView::Show() {
    if (auto* object = GetGameObject()) object->SetActive(true);
}

void CatalogElementView::Hide() {
    if (auto* object = GetGameObject()) object->SetActive(false);
}

void CatalogElementView::SetIsEnabled(bool enabled) {
    auto folder = FolderButton.lock();
    // Without a folder button _isEnabled keeps its old value too.
    if (!folder) return;
    _isEnabled = enabled;
    folder->SetIsEnabled(enabled);
}

// Changes the slot's own copy of the entry; the object passed to SetElement is not touched.
void CatalogElementView::IncreaseCountOnTable() {
    ++Element.CountOnTable;
    RefreshCountOnTable();
}

void CatalogElementView::DecreaseCountOnTable() {
    --Element.CountOnTable;
    RefreshCountOnTable();
}

void CatalogElementView::RefreshCountOnTable() {
    // The badge is hidden at zero and below, while its label is updated either way.
    SetActive(CountOnTable, Element.CountOnTable > 0);
    if (auto label = CountOnTableLabel.lock()) label->SetText(Format("{0}", Element.CountOnTable));
}

void CatalogElementView::RefreshNeedUpdate() { SetActive(RefreshSign, Element.NeedUpdate); }

// The result is never null, even for a refused address, so RefreshView can add its listener
// without a check.
std::shared_ptr<CatalogElementView::TextureSignal> CatalogElementView::LoadTexture(const std::string& url, int32_t width,
                                                                                   int32_t height) {
    auto done = std::make_shared<TextureSignal>();
    // The address comes from the web API: only http and https are fetched.
    const auto request = ShowCatalogDetailCommand::RequestUrl(url, width, height);
    if (!request) {
        Log::Error(Format("Catalog preview not fetched, not an http or https address: {0}", url));
        return done;
    }
    LoadTextureSignal.Dispatch(*request, done);
    return done;
}

void CatalogElementView::OnLoadDone(const std::shared_ptr<Texture2D>& texture) {
    SetIsEnabled(true);
    SetActive(LoadingStub, false);
    // A null texture ends the loading state and leaves the preview empty.
    if (!texture) return;
    if (auto preview = PreviewTexture.lock()) {
        preview->SetMainTexture(texture);
        // The widget takes the texture's own size, so a 256 by 128 texture gives a 256 by 128
        // picture; the preview area shapes the request alone.
        preview->SetSize(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
}

float CatalogElementView::Width() const {
    auto container = WidgetContainer.lock();
    return container ? container->Width() : 0;
}

Vec2 CatalogElementView::GetSize() const {
    auto container = WidgetContainer.lock();
    return container ? container->Size() : Vec2(0);
}

void CatalogElementView::UpdateBounds() {
    if (auto container = WidgetContainer.lock()) container->UpdateAnchors();
}

void CatalogElementView::SetLocalPosition(const Vec3& position) {
    Log::Debug(Format("({0}, {1}, {2})", position.x, position.y, position.z));
    GetTransform().SetLocalPosition(position);
}

bool CatalogElementView::IsPointer(int32_t touchId) const { return UICamera::CurrentTouchId() == touchId; }

// Serves both the trigger and the folder button. On a container a click with any button is
// reported; on another entry the right button is needed, and a left click just drops the
// highlight.
void CatalogElementView::OnClick() {
    _hovered = false;
    SetNormal();
    if (IsPointer(RightButton) || IsContainer) ClickSignal.Dispatch(this);
}

// The left-button counterpart of OnClick: an entry that is not a container is reported by a left
// double click.
void CatalogElementView::OnDoubleClick() {
    _hovered = false;
    SetNormal();
    if (IsPointer(LeftButton)) ClickSignal.Dispatch(this);
}

// Starts the wait of about a second before the highlight. Left after 0.4 seconds and entered again
// at once, the counter stands at 1 - 0.4 + 1 = 1.6 seconds.
void CatalogElementView::OnHoverOver() {
    _hovered = true;
    // Seconds; hovers in quick succession add up.
    _hoverCounter += 1;
}

void CatalogElementView::OnHoverOut() {
    _hovered = false;
    SetNormal();
}

void CatalogElementView::Update() {
    // Runs down even while the pointer is elsewhere, so time spent away shortens the wait left
    // over from an earlier hover.
    if (_hoverCounter > 0) _hoverCounter -= Runtime::Instance().DeltaTime();
    if (!_hovered) return;
    if (_hoverCounter <= 0) SetHovered();
    // Space works from the moment the pointer enters, before the highlight appears.
    if (cv::Input::Instance().GetKeyDown(KeyCode::Space)) ClickSignal.Dispatch(this);
}

void CatalogElementView::SetHovered() {
    SetActive(Hover, true);
    if (auto label = NameLabel.lock()) label->SetColor(HoveredColor);
}

void CatalogElementView::SetNormal() {
    SetActive(Hover, false);
    if (auto label = NameLabel.lock()) label->SetColor(NormalColor);
}

void CatalogElementView::OnDragStart() {
    // Ends the hover so that Update does not bring the highlight back during the drag; the next
    // hover event starts it afresh.
    _hovered = false;
    SetNormal();
}

void CatalogElementView::OnDragRelease(GameObject* target) {
    // An entry without an id is never added.
    if (!Element.Id) return;
    // The picture shown at the moment of release goes along with the id, or null when the slot has
    // no preview widget.
    auto preview = PreviewTexture.lock();
    DragReleaseSignal.Dispatch(this, target, *Element.Id, preview ? preview->MainTexture() : nullptr);
}

}  // namespace cv
