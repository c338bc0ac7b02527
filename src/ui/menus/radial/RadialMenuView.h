#pragma once
// The radial context menu: a ring of segments round the point where it opened, one per item
// in item order counter-clockwise from the mode's start angle, chosen by the pointer's
// direction from the centre. A complex item's segment opens its outer ring while selected.
// A click (either button) confirms; so does letting go of the secondary button after
// dragging it more than 10 pixels. Confirming runs the selected item, if any, and closes.
//
// Radii are in the content area's units: a segment is taken between InnerRadius and 1.25 x
// the outer radius (1.45 x while the pointer points into the selected segment's outer range);
// from 190 out the selected complex segment's outer ring is worked; for 0.35 s after the
// pointer was last over the selected complex segment or its outer range the selection holds,
// unless the pointer comes nearer than 0.6 x InnerRadius or farther than 2 x the outer radius.
//
// Icon ids outside the icon table draw no icon; a colour item without the swatch texture
// shows bare swatches. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "ui/menus/IContextMenuView.h"
#include "ui/menus/IMenuElement.h"
#include "ui/menus/radial/InnerCircleElement.h"
#include "ui/menus/radial/OuterCircleStrategyBase.h"

namespace cv {

class Texture2D;

class RadialMenuView : public ViewBehaviour, public IContextMenuView {
public:
    enum class FillMode : int32_t { Full360 = 0, Top180 = 1, Bottom180 = 2, BottomLeft180 = 3 };

    // The per-frame input handling: a click strategy until a secondary-button drag turns it
    // into a drag strategy.
    class StrategyBase {
    public:
        explicit StrategyBase(RadialMenuView& view) : _view(view) {}
        virtual ~StrategyBase() = default;
        virtual void Step() = 0;

    protected:
        RadialMenuView& _view;
    };
    class ClickStrategy final : public StrategyBase {
    public:
        static constexpr float SwitchThreshold = 10;
        explicit ClickStrategy(RadialMenuView& view);
        void Step() override;

    private:
        float _accumulated = 0;
        Vec2 _previous;
        bool _checkRelease = true;
        // The frame it was made in, whose button presses it does not read.
        int64_t _openedFrame;
    };
    class DragStrategy final : public StrategyBase {
    public:
        using StrategyBase::StrategyBase;
        void Step() override;
    };

    using SegmentFactory = std::function<std::shared_ptr<InnerCircleElement>(GameObject* parent)>;

    static constexpr float OuterSelectDelay = 0.35f;
    static constexpr float OuterRingRadius = 190;
    static constexpr int32_t FontSize = 25;

    // Set in the window's template.
    std::weak_ptr<Widget> ContentArea;
    SegmentFactory InnerSegmentSample;
    OuterCircleStrategyBase::ElementFactory OuterSegmentSample;
    std::vector<std::shared_ptr<Texture2D>> Icons;
    std::vector<std::shared_ptr<Texture2D>> OuterIcons;
    std::weak_ptr<cv::Label> Hint;
    std::weak_ptr<GameObject> HintBack;
    std::weak_ptr<Sprite> InnerSelector;
    std::weak_ptr<Sprite> OuterSelector;
    std::weak_ptr<GameObject> OuterArrow;
    float InnerRadius = 73;
    // Set by the builder that locked the table camera for this menu; the mediator gives the
    // lock back once, when the menu closes or its window goes.
    bool CameraLocked = false;

    Signal<> CloseSignal;
    Signal<bool> ElementSelectSignal;
    std::vector<std::shared_ptr<RadialMenuElementBase>> ViewElements;

    Signal<SystemSounds>& PlaySystemSoundSignal() override { return _playSystemSoundSignal; }

    // `position` in screen pixels.
    void Build(std::vector<std::shared_ptr<IMenuElement>> elements, const Vec2& position, FillMode mode);
    // Runs the selected item (a complex one with its active outer position) and closes.
    void Confirm();

    const std::vector<std::shared_ptr<IMenuElement>>& Elements() const { return _elements; }
    FillMode Mode() const { return _mode; }
    bool HaveSelected() const { return _haveSelected; }
    RadialMenuElementBase* SelectedElementBase() const { return _selected; }
    float OuterRadius() const { return _outerRadius; }
    float InnerDeselectRadius() const { return _innerDeselectRadius; }
    float OuterDeselectRadius() const { return _outerDeselectRadius; }
    StrategyBase* InputStrategy() const { return _inputStrategy.get(); }
    void SetInputStrategy(std::shared_ptr<StrategyBase> strategy) { _inputStrategy = std::move(strategy); }

    // The label of a segment of the item at `index` (0-based), as Build writes it.
    static std::string SegmentLabel(const IMenuElement& item, size_t index);

protected:
    void Update() override;

private:
    void BuildSegments();
    std::unique_ptr<IRadialMenuElementStrategy> MakeStrategy(const IMenuElement& item);
    void Select(RadialMenuElementBase* segment);
    void Deselect();
    void ShowSelected();
    void ShowDeselected();
    void ProcessOuterSelection();
    void ShowHint(const std::string& text);
    void HideHint();

    Signal<SystemSounds> _playSystemSoundSignal;
    std::vector<std::shared_ptr<IMenuElement>> _elements;
    FillMode _mode = FillMode::Full360;
    bool _built = false;
    bool _confirmed = false;
    bool _haveSelected = false;
    RadialMenuElementBase* _selected = nullptr;
    float _outerRadius = 0;
    float _globalOuterDeselectRadius = 0;
    float _globalInnerDeselectRadius = 0;
    float _outerDeselectRadius = 0;
    float _innerDeselectRadius = 0;
    std::shared_ptr<StrategyBase> _inputStrategy;
    float _outerSelectDelay = 0;
    RadialMenuElementBase* _previousOuter = nullptr;
};

}  // namespace cv
