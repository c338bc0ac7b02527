#pragma once
// Turns a domain element into the scene object that stands for it: by the description's
// representation and kind it picks the scene element's class, the visual components, the
// face table, the input receivers and the rigid body's tuning. It builds no mesh: the scene
// element builds that when it is initialised. It also keeps the loading placeholders of added
// elements while their content downloads.
//
// Object layout: "<Kind>_<id>" with the components and the body; under it "colliders-root"
// with "collider" (the main receiver) and, for upright tokens, "verticalCollider" (both on the
// "Scene" layer); a counter also carries its widget. A random element whose kind cannot be
// read (no random-element record) is not built: the error stays inside the factory and the
// caller sees no object. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "engine/scene/ObjectTemplate.h"
#include "scene/elements/IElementFactory.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class SceneElement;


class ElementFactory final : public IElementFactory {
public:
    using FaceTable = std::vector<Vec3>;
    // What an element object may carry, added in list order.
    enum class Part {
        HoverView, SelectionView, HighlightView, ElementView, CounterView, PictureCounterView,
        BagHighlightView, BagSelectionView, BagHoverView, HiddenAreaSelectionView, HiddenAreaHoverView,
        SceneElement, SceneCard, SceneTile, SceneVerticalToken, SceneCounter, ScenePictureCounter, SceneDice,
    };

    static constexpr const char* PlaceholderPath = "scene/catalog/Placeholder";
    static constexpr const char* CounterWidgetPath = "elements/CounterWidget";
    static constexpr Vec3 CounterLabelRotation{90, 0, 0};
    static constexpr Vec3 CounterLabelPosition{0, 0.1f, 0};

    ElementFactory();

    void Init() override;
    std::shared_ptr<PlaceholderView> CreatePlaceholder(int32_t elementId) override;
    std::shared_ptr<PlaceholderView> UpdatePlaceholder(const std::shared_ptr<Element>& element) override;
    void RemovePlaceholder(int64_t elementId) override;
    std::shared_ptr<GameObject> CreateElement(const std::shared_ptr<Element>& element) override;

    // The face table of a die type: D6 its own order, an unknown type the older one.
    const FaceTable& DiceFaces(DiceType type) const;

    const FaceTable FLAT_FACES;
    const FaceTable SINGLE_FACE;
    const FaceTable MEEPLE_FACE;
    const FaceTable FLAT_PIECE_FACE;
    const FaceTable VERTICAL_FACE;
    const FaceTable DICE_D6_FACE;
    const FaceTable DICE_D6_V2_FACE;
    const FaceTable DICE_D4_FACE;
    const FaceTable DICE_D8_FACE;
    const FaceTable DICE_D10_FACE;
    const FaceTable DICE_D12_FACE;
    const FaceTable DICE_D20_FACE;

private:
    std::shared_ptr<GameObject> BuildUser(const std::shared_ptr<Element>& element, GameElementType effective);
    std::shared_ptr<GameObject> BuildLibrary(const std::shared_ptr<Element>& element);
    SceneElement* AddCommon(const std::shared_ptr<Element>& element, const std::vector<Part>& parts,
                            const FaceTable& faces, GameElementType effective);
    void AddCounterWidget(const std::shared_ptr<Element>& element, GameObject& object);
    static void AddPhysics(GameObject& object, GameElementType kind);

    std::optional<ObjectTemplate> _placeholderTemplate;
    std::map<int32_t, std::shared_ptr<PlaceholderView>> _placeholders;
};

}  // namespace cv
