#pragma once
// One place of the setup catalog's row: a folder or an element of the service's catalog, with
// its preview picture, name, a hint of its kind and size, how many copies lie on the table,
// how many elements its group holds and a mark when copies on the table are of another
// version. A left click opens a folder; a left double click on an element asks for its
// enlarged preview; a right click asks for its context menu; resting on it for a second
// highlights it, and Space while it rests there acts as a click. An element entry with an id
// is dragged onto the table by its picture.
//
// The preview is fetched at the size of the preview area (only over http and https). A slot
// that gets another entry stops listening to the fetch of the one before, so a late picture
// of an old entry is dropped. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "app/actions/CatalogRecords.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class DraggableElement;
class GameObject;
class Texture2D;

class CatalogElementView : public ViewBehaviour {
public:
    using TextureSignal = Signal<std::shared_ptr<Texture2D>>;

    static inline const Vec4 NormalColor{204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1};
    static inline const Vec4 HoveredColor{254 / 255.0f, 132 / 255.0f, 0, 1};

    // Set in the template.
    std::weak_ptr<Widget> WidgetContainer;
    std::weak_ptr<Sprite> FolderSprite;
    std::weak_ptr<Button> FolderButton;
    std::weak_ptr<Button> ElementButton;
    std::weak_ptr<UITexture> PreviewTexture;
    std::weak_ptr<Widget> PreviewArea;
    std::weak_ptr<Label> NameLabel;
    std::weak_ptr<Label> HintNameLabel;
    std::weak_ptr<Label> HintSizeLabel;
    std::weak_ptr<GameObject> LoadingStub;
    std::weak_ptr<GameObject> RefreshSign;
    std::weak_ptr<GameObject> Hover;
    std::weak_ptr<GameObject> CountOnTable;
    std::weak_ptr<GameObject> CountInCatalog;
    std::weak_ptr<Label> CountOnTableLabel;
    std::weak_ptr<Label> CountInCatalogLabel;
    std::weak_ptr<cv::EventTrigger> EventTrigger;

    CatalogElementAdapter Element;
    bool IsContainer = false;

    Signal<CatalogElementView*> ClickSignal;
    // (the entry, the object under the pointer at the drop or none, the element's id, its picture)
    Signal<CatalogElementView*, GameObject*, int32_t, std::shared_ptr<Texture2D>> DragReleaseSignal;
    // (the picture's URL, the signal that gets the picture)
    Signal<std::string, std::shared_ptr<TextureSignal>> LoadTextureSignal;

    void RefreshView();
    void SetElement(const CatalogElementAdapter& entry);
    void AbortLoad();
    void Show();
    void Hide();
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled);
    void IncreaseCountOnTable();
    void DecreaseCountOnTable();
    void RefreshCountOnTable();
    void RefreshNeedUpdate();
    std::shared_ptr<TextureSignal> LoadTexture(const std::string& url, int32_t width, int32_t height);

    float Width() const;
    Vec2 GetSize() const;
    void UpdateBounds();
    void SetLocalPosition(const Vec3& position);

    bool IsHovered() const { return _hovered; }
    float HoverCounter() const { return _hoverCounter; }

    // The text of the size hint: the kind (localised) with the bounding box in centimetres,
    // or the kind's plain name without a box.
    static std::string SizeHint(CatalogElementAdapter::ElementType type, const std::optional<Vector3>& boundingBox);

    // The pointer notifications of the entry (its trigger's and its picture's drag).
    void OnClick();
    void OnDoubleClick();
    void OnHoverOver();
    void OnHoverOut();
    void OnDragStart();
    void OnDragRelease(GameObject* target);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLoadDone(const std::shared_ptr<Texture2D>& texture);
    void SetHovered();
    void SetNormal();
    bool IsPointer(int32_t touchId) const;

    bool _isEnabled = true;
    std::shared_ptr<TextureSignal> _loadSignal;
    ListenerId _loadListener = 0;
    bool _hovered = false;
    float _hoverCounter = 0;
    ListenerId _folderClick = 0, _click = 0, _doubleClick = 0, _hover = 0, _dragStart = 0, _dragRelease = 0;
    std::weak_ptr<DraggableElement> _draggableElement;
};

}  // namespace cv
