/*
 * Lays out the ring once, then turns the pointer into an angle and a distance from the centre in
 * each update and derives the selection from them. Build sets the radii, the segments and the
 * input strategy before Update may act. Update settles the selection first, then the outer ring,
 * and steps the strategy last, so a click confirms what that same frame selected. Confirm ends the
 * cycle: its flag stops further updates. The selected segment is a raw pointer to an object that
 * ViewElements owns.
 */
#include "ui/menus/radial/RadialMenuView.h"

#include <cmath>
#include <string>

#include "core/input/HotKeys.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/UICamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/menus/radial/ColorOuterCircleStrategy.h"
#include "ui/menus/ComplexColorMenuElement.h"
#include "ui/menus/ComplexNumericMenuElement.h"
#include "ui/menus/ComplexTextMenuElement.h"
#include "ui/menus/radial/NumericOuterCircleStrategy.h"
#include "ui/menus/radial/TextOuterCircleStrategy.h"

namespace cv {
namespace {

constexpr int SecondaryButton = 1;
constexpr char ModifyCounterKey[] = "context_menu_modify_counter";

struct Arc {
    float Span, Start;
};
// Start is the rotation of the first segment in degrees. The angles a segment answers to begin 90
// further on, which BuildSegments adds, since an unrotated piece starts at 90.
Arc ArcOf(RadialMenuView::FillMode mode) {
    switch (mode) {
        case RadialMenuView::FillMode::Top180: return {180, 90};
        case RadialMenuView::FillMode::Bottom180: return {180, -90};
        case RadialMenuView::FillMode::BottomLeft180: return {180, 225};
        case RadialMenuView::FillMode::Full360: break;
    }
    return {360, 0};
}

}  // namespace

// Both values are taken at creation, so pointer travel counts from the moment the menu opened.
RadialMenuView::ClickStrategy::ClickStrategy(RadialMenuView& view)
    : StrategyBase(view), _previous(Input::Instance().MousePosition()), _openedFrame(Runtime::Instance().FrameCount()) {}

void RadialMenuView::ClickStrategy::Step() {
    const Input& input = Input::Instance();
    if (_checkRelease) {
        const Vec2 position = input.MousePosition();
        // Sums the path, not the distance from the start: 6 pixels out and 6 back make 12 and
        // count as a drag.
        _accumulated += glm::length(position - _previous);
        _previous = position;
        if (input.GetMouseButtonUp(SecondaryButton)) {
            // Only the first release is judged. After one with 10 pixels or less the travel is no
            // longer tracked, and the menu waits for a click.
            _checkRelease = false;
            if (_accumulated > SwitchThreshold) {
                // Replaces the strategy that is running now; the copy Update holds keeps this
                // object alive until Step returns.
                _view.SetInputStrategy(std::make_shared<DragStrategy>(_view));
                return;
            }
        }
    }
    // The press that opened the menu is no click on it: a menu opened by a press in this
    // frame's input would otherwise close at once.
    if (Runtime::Instance().FrameCount() == _openedFrame) return;
    if (input.GetMouseButtonDown(0) || input.GetMouseButtonDown(SecondaryButton)) _view.Confirm();
}

// Reads the held state, not the release event. The switch happens in the frame of the release, so
// the next step normally finds the button up and confirms there.
void RadialMenuView::DragStrategy::Step() {
    if (!Input::Instance().GetMouseButton(SecondaryButton)) _view.Confirm();
}

// An item that is not graphical gets a number counted from one, so index 0 reads "Element 1". A
// numeric item with a default of 3 shows the 3 on a second line instead of the hot key; with a
// default below 2, or the counter's key, it is labelled like the others.
std::string RadialMenuView::SegmentLabel(const IMenuElement& item, size_t index) {
    if (!dynamic_cast<const GraphicalMenuElement*>(&item)) return "Element " + std::to_string(index + 1);
    const std::string& key = item.TextId();
    const std::string text = Localization::Instance().Get(key);
    if (auto* numeric = dynamic_cast<const ComplexNumericMenuElement*>(&item);
        numeric && numeric->DefaultIndex >= 2 && key != ModifyCounterKey)
        return text + "\n" + std::to_string(numeric->DefaultIndex);
    return "[F5FFFA]" + text + HotKeys::GetHotKeyString(key);
}

void RadialMenuView::Build(std::vector<std::shared_ptr<IMenuElement>> elements, const Vec2& position, FillMode mode) {
    _mode = mode;
    _elements = std::move(elements);
    _inputStrategy = std::make_shared<ClickStrategy>(*this);
    const Vec2 local = OverlayUiHelper::ToRootSpace(position, RenderCamera::PixelPerfect);
    GetTransform().SetLocalPosition(Vec3(local, 0));
    auto content = ContentArea.lock();
    // With a content width of 300 the outer radius is 150. Segments are then let go beyond 187.5,
    // or 217.5 over the outer range, and the hold ends below 43.8 or above 300. These must be set
    // before BuildSegments, which passes the outer radius on to the strategies.
    _outerRadius = content ? content->Width() * 0.5f : 0;
    _globalOuterDeselectRadius = 2 * _outerRadius;
    _globalInnerDeselectRadius = 0.6f * InnerRadius;
    _outerDeselectRadius = 1.45f * _outerRadius;
    _innerDeselectRadius = 1.25f * _outerRadius;
    HideHint();
    BuildSegments();
    _built = true;
}

// Chooses the outer ring by the item's dynamic type. Null means that the item has none, and the
// rest of the view takes a segment without a strategy as a simple one.
std::unique_ptr<IRadialMenuElementStrategy> RadialMenuView::MakeStrategy(const IMenuElement& item) {
    auto content = ContentArea.lock();
    GameObject* parent = content ? content->GetGameObject() : GetGameObject();
    IContextMenuView* view = this;
    if (auto* colors = dynamic_cast<const ComplexColorMenuElement*>(&item))
        return std::make_unique<ColorOuterCircleStrategy>(view, OuterSegmentSample, parent, _outerRadius, colors->Subitems,
                                                          OuterIcons.empty() ? nullptr : OuterIcons[0],
                                                          colors->DefaultIndex);
    if (auto* texts = dynamic_cast<const ComplexTextMenuElement*>(&item))
        return std::make_unique<TextOuterCircleStrategy>(view, OuterSegmentSample, parent, _outerRadius, texts->Subitems,
                                                         texts->DefaultIndex, texts->Hints);
    if (auto* numbers = dynamic_cast<const ComplexNumericMenuElement*>(&item))
        return std::make_unique<NumericOuterCircleStrategy>(view, OuterSegmentSample, parent, _outerRadius,
                                                            numbers->Subitems, numbers->DefaultIndex, numbers->ShowSign);
    return nullptr;
}

void RadialMenuView::BuildSegments() {
    auto content = ContentArea.lock();
    // An empty item list leaves the ring without segments, yet the menu still works: a click finds
    // nothing selected and just closes it.
    if (!content || !InnerSegmentSample || _elements.empty()) return;
    const Arc arc = ArcOf(_mode);
    const auto n = static_cast<float>(_elements.size());
    const float d = arc.Span / n;
    // Leaves a gap of 0.005 of the circle, 1.8 degrees, per segment. Four items on the full circle
    // get (1 - 0.02) / 4 = 0.245 each, which is 88.2 of their 90 degrees.
    const float fill = (arc.Span / 360 - 0.005f * n) / n;
    // Holds the end angle of the segment before. With four items on the full circle it goes from
    // 90 to 180 for the first one, whose centre is then 135 with 45 degrees to either side, while
    // its rotation is 0.
    float c = arc.Start + 90;
    for (size_t i = 0; i < _elements.size(); ++i) {
        const auto& item = _elements[i];
        auto segment = InnerSegmentSample(content->GetGameObject());
        if (!segment) continue;
        segment->SetActive(true);
        if (auto sprite = segment->Sprite.lock()) sprite->SetFillAmount(fill);
        segment->MenuElement = item;
        segment->SetTransform(Vec3(0, 0, 0),
                              Vec3(0, 0, RadialMenuElementBase::WrapAngle360(arc.Start + d * static_cast<float>(i))));
        if (auto* graphical = dynamic_cast<GraphicalMenuElement*>(item.get())) {
            if (graphical->IconId >= 0 && static_cast<size_t>(graphical->IconId) < Icons.size())
                segment->SetIcon(Icons[static_cast<size_t>(graphical->IconId)]);
            segment->Strategy = MakeStrategy(*item);
        }
        segment->SetText(SegmentLabel(*item, i), FontSize);
        c = RadialMenuElementBase::WrapAngle360(c + d);
        segment->SetAngles(c - d / 2, d / 2);
        ViewElements.push_back(segment);
    }
}

void RadialMenuView::Update() {
    if (!_built || _confirmed) return;
    auto content = ContentArea.lock();
    if (!content) return;
    const Vec2 pointer = Input::Instance().MousePosition();
    const Vec3 world = UICamera::ScreenToWorldPoint(OverlayUiHelper::PerfectCamera(), Vec3(pointer, 0));
    // Measured in the content's own space, so the menu's position and scale drop out and the
    // result compares directly with the radii.
    const Vec3 v = content->GetTransform().InverseTransformPoint(world);
    // Degrees counter-clockwise from the local x axis: a pointer at (0, 100) gives an angle of 90
    // and a distance of 100.
    const float angle = RadialMenuElementBase::WrapAngle360(std::atan2(v.y, v.x) * 57.29578f);
    const float r = glm::length(Vec2(v.x, v.y));

    bool outerHit = false;
    const bool complexSelected = _selected && _selected->Strategy;
    if (complexSelected) {
        // The range holds a start in x and a length in y, in the rotated pieces' frame. A range of
        // (30, 60) thus covers pointer angles from 120 to 180.
        const Vec2 range = _selected->GetOuterAngleRange();
        if (r >= OuterRingRadius && range.y > 0)
            outerHit = RadialMenuElementBase::IsAngleBelong(angle, RadialMenuElementBase::WrapAngle360(range.x + 90),
                                                            RadialMenuElementBase::WrapAngle360(range.x + 90 + range.y));
        if (InnerRadius < r && r < _outerDeselectRadius && (outerHit || _selected->IsAngleBelong(angle)))
            _outerSelectDelay = OuterSelectDelay;
    }
    const float limit = outerHit ? _outerDeselectRadius : _innerDeselectRadius;
    // From this radius the pointer belongs to the outer ring, so it must not pick another inner
    // segment lying in the same direction.
    const bool workingOuterRing = complexSelected && r >= OuterRingRadius;
    bool inBand = false;
    if (!workingOuterRing && InnerRadius < r && r < limit) {
        inBand = true;
        // While the hold runs, crossing a neighbouring segment changes nothing, which lets the
        // pointer take a slanted way to the outer ring.
        if (_outerSelectDelay <= 0) {
            for (const auto& segment : ViewElements) {
                if (!segment->IsAngleBelong(angle)) continue;
                if (segment.get() != _selected) Select(segment.get());
                break;
            }
        }
    }
    // Being out of the band is not enough, because working the outer ring is too. At a distance of
    // 200 the selection stays while the pointer is over the outer range (limit 217.5); elsewhere
    // the limit is 187.5 and it goes once the hold has run out.
    if (!inBand && _selected && (r < InnerRadius || r > limit) &&
        (_outerSelectDelay <= 0 || r < _globalInnerDeselectRadius || r > _globalOuterDeselectRadius))
        Deselect();
    if (_selected) {
        _selected->ProcessSelection(angle);
        ProcessOuterSelection();
    }
    // The local copy owns the strategy during the call, as Step may replace the member.
    if (auto strategy = _inputStrategy) strategy->Step();
    if (_outerSelectDelay > 0) _outerSelectDelay -= Runtime::Instance().DeltaTime();
}

// The state is complete before ShowSelected dispatches, so listeners that ask the view already see
// the new segment.
void RadialMenuView::Select(RadialMenuElementBase* segment) {
    if (_selected) _selected->SetSelect(false);
    _haveSelected = true;
    _selected = segment;
    segment->SetSelect(true);
    ShowSelected();
}

// Needs a selected segment; Update checks for one first. Clearing the delay lets the next segment
// be chosen without waiting.
void RadialMenuView::Deselect() {
    _selected->SetSelect(false);
    _haveSelected = false;
    _selected = nullptr;
    _outerSelectDelay = 0;
    ShowDeselected();
}

void RadialMenuView::ShowSelected() {
    _playSystemSoundSignal.Dispatch(SystemSounds::Click);
    ElementSelectSignal.Dispatch(true);
    // The selection may have been dropped by a listener.
    if (!_selected) return;
    ShowHint(_selected->LabelText());
    if (auto selector = InnerSelector.lock()) {
        selector->GetGameObject()->SetActive(true);
        // The highlight copies the segment's rotation and fill, so it covers exactly that arc, gap
        // included.
        selector->GetTransform().SetLocalRotation(_selected->GetTransform().LocalRotation());
        if (auto sprite = _selected->Sprite.lock()) selector->SetFillAmount(sprite->FillAmount());
    }
    const bool complex = _selected->Strategy != nullptr;
    if (auto selector = OuterSelector.lock()) selector->GetGameObject()->SetActive(complex);
    if (auto arrow = OuterArrow.lock()) arrow->SetActive(complex);
}

void RadialMenuView::ShowDeselected() {
    ElementSelectSignal.Dispatch(false);
    HideHint();
    if (auto selector = InnerSelector.lock()) selector->GetGameObject()->SetActive(false);
    if (auto selector = OuterSelector.lock()) selector->GetGameObject()->SetActive(false);
    if (auto arrow = OuterArrow.lock()) arrow->SetActive(false);
}

void RadialMenuView::ProcessOuterSelection() {
    if (!_selected->Strategy) return;
    RadialMenuElementBase* outer = _selected->GetOuterElement();
    // Runs on only when the active outer piece has changed, so the hint, arrow and selector are
    // not rewritten each frame.
    if (!outer || outer == _previousOuter) return;
    if (auto* item = dynamic_cast<OuterCircleElement*>(outer); item && !item->Hint.empty()) ShowHint(item->Hint);
    if (auto arrow = OuterArrow.lock()) {
        Vec3 rotation = outer->GetTransform().LocalEulerAngles();
        rotation.z -= 7.5f;
        arrow->GetTransform().SetLocalEulerAngles(rotation);
    }
    const Vec2 range = _selected->GetOuterAngleRange();
    // A range of zero start and zero length marks no range, and the selector then keeps its last
    // place.
    if (auto selector = OuterSelector.lock(); selector && !(range.x == 0 && range.y == 0)) {
        Vec3 rotation = selector->GetTransform().EulerAngles();
        rotation.z = range.x;
        selector->GetTransform().SetEulerAngles(rotation);
        // The fill is a share of the whole circle: 90 degrees give 0.25.
        selector->SetFillAmount(range.y / 360);
    }
    _previousOuter = outer;
}

void RadialMenuView::Confirm() {
    if (_confirmed) return;
    // Set before any dispatch, so a listener that calls Confirm again cannot run the item twice.
    _confirmed = true;
    if (_selected && _selected->MenuElement) {
        const auto& item = _selected->MenuElement;
        const MenuElementType type = item->Type();
        if (type == MenuElementType::Simple) {
            if (auto* simple = dynamic_cast<SimpleMenuElement*>(item.get())) simple->OnSelect.Dispatch();
        } else if (auto* complex = dynamic_cast<ComplexMenuElement*>(item.get())) {
            // Passes the position in the outer ring, not a value; the item's listener has to map
            // it to its subitem.
            complex->OnSelect.Dispatch(_selected->GetOuterIndex());
        }
    }
    // Comes after the item's own signal, because the mediator's listener closes the window, and is
    // sent even when nothing was selected.
    CloseSignal.Dispatch();
}

void RadialMenuView::ShowHint(const std::string& text) {
    if (auto hint = Hint.lock()) hint->SetText(text);
    if (auto back = HintBack.lock()) back->SetActive(true);
}

void RadialMenuView::HideHint() {
    if (auto hint = Hint.lock()) hint->SetText("");
    if (auto back = HintBack.lock()) back->SetActive(false);
}

}  // namespace cv
