/*
 * Lays out an outer ring and tracks which of its items the pointer means. Initialize must come
 * first, as it sets the angle that the layout starts from; the first Show then calls the
 * subclass's Build, which goes through BuildElements and back into InitializeElement for each
 * item. Process updates ActiveElement, and GetSelectedIndex and GetSelected read it.
 */
#include "ui/menus/radial/OuterCircleStrategyBase.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/menus/IContextMenuView.h"

namespace cv {

OuterCircleStrategyBase::OuterCircleStrategyBase(IContextMenuView* view, ElementFactory sample, GameObject* parent,
                                                 float radius)
    : ElementSample(std::move(sample)), Parent(parent), InnerCircleRadius(radius), _view(view) {}

// Only recorded here: items already built don't move when the angle changes.
void OuterCircleStrategyBase::Initialize(float angle, float) { StartAngle = angle; }

void OuterCircleStrategyBase::BuildElements(int32_t elementsCount, float defaultIndex) {
    const float radius = InnerCircleRadius + RingOffset;
    for (int32_t i = 0; i < elementsCount && ElementSample; ++i) {
        auto item = ElementSample(Parent);
        if (!item) continue;
        item->SetActive(false);
        // A lone item ignores the default index and stands at the centre.
        const float shift = elementsCount != 1 ? (static_cast<float>(i) - defaultIndex) * ItemSpacing : 0;
        // With a start angle of 90, three items and default index 1, the angles are 103.5, 88.5
        // and 73.5.
        const float a = StartAngle - 1.5f - shift;
        const float radians = a * 3.14159265f / 180.0f;
        item->SetTransform(Vec3(radius * std::cos(radians), radius * std::sin(radians), 0), Vec3(0, 0, a - 82));
        // Half the spacing to each side makes neighbouring arcs meet without a gap: 88.5 covers 81
        // to 96, and 73.5 covers 66 to 81.
        item->SetAngles(a, ItemSpacing / 2);
        InitializeElement(*item, i, elementsCount);
        Elements.push_back(item);
        // Under an unrotated parent, a first item at 103.5 is rotated by 21.5, which gives 19.5
        // here.
        if (i == 0) FirstElementAngle = item->GetTransform().LocalEulerAngles().z - 2;
    }
    Built = true;
}

void OuterCircleStrategyBase::Process(float angle) {
    ActiveElement = nullptr;
    for (const auto& item : Elements) {
        const bool hit = item->IsAngleBelong(angle);
        item->SetSelect(hit);
        if (hit) ActiveElement = item.get();
    }
    // Compared before the fallback below, so leaving the items counts as a change to none and
    // ticks once; the nearest item then becomes active silently.
    if (ActiveElement != _previousActive) {
        RedrawElements();
        _previousActive = ActiveElement;
    }
    if (!ActiveElement && !Elements.empty()) {
        // The nearest by the plain difference (no wrap at 360); on a tie the later one.
        OuterCircleElement* nearest = nullptr;
        float best = 0;
        for (const auto& item : Elements) {
            const float distance = std::fabs(item->Angle - angle);
            if (!nearest || distance <= best) {
                nearest = item.get();
                best = distance;
            }
        }
        ActiveElement = nearest;
        // The loop above has just deselected it, so it is highlighted again.
        nearest->SetSelect(true);
    }
}

void OuterCircleStrategyBase::Show() {
    if (!Built) Build();
    for (const auto& item : Elements) item->SetActive(true);
}

void OuterCircleStrategyBase::Hide() {
    // ActiveElement is left alone, so the index can still be read while the ring is hidden.
    for (const auto& item : Elements) item->SetActive(false);
}

int32_t OuterCircleStrategyBase::GetSelectedIndex() {
    for (size_t i = 0; i < Elements.size(); ++i)
        if (Elements[i].get() == ActiveElement) return static_cast<int32_t>(i);
    return -1;
}

Vec2 OuterCircleStrategyBase::GetAngleRange() {
    // An empty ring has no range (the view then takes no outer hit).
    if (Elements.empty()) return {0, 0};
    // Three items span 3 * 15 - 4 = 41 degrees; with a first angle of 19.5 the range starts at
    // -21.5.
    const float span = static_cast<float>(Elements.size()) * ItemSpacing - 4;
    return {FirstElementAngle - span, span};
}

void OuterCircleStrategyBase::RedrawElements() {
    if (_view) _view->PlaySystemSoundSignal().Dispatch(SystemSounds::batch_quantity);
}

}  // namespace cv
