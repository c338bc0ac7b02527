#pragma once
// The base of the outer rings: the sub-items stand 15 degrees apart on an arc 42.5 units
// outside the inner ring, the first one counter-clockwise of the rest and the default one
// 1.5 degrees clockwise of the segment's centre. They are made the first time the segment
// is selected and kept, hidden and shown again, until the menu's window goes. Once the ring
// has items one of them is always active (the nearest when the pointer is over none), and a
// tick sounds when the pointer moves onto another one or off all of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/menus/radial/IRadialMenuElementStrategy.h"
#include "ui/menus/radial/OuterCircleElement.h"

namespace cv {

class GameObject;
class IContextMenuView;

class OuterCircleStrategyBase : public IRadialMenuElementStrategy {
public:
    using ElementFactory = std::function<std::shared_ptr<OuterCircleElement>(GameObject* parent)>;

    static constexpr float ItemSpacing = 15;
    static constexpr float RingOffset = 42.5f;

    ElementFactory ElementSample;
    GameObject* Parent = nullptr;
    float InnerCircleRadius = 0;
    float StartAngle = 0;
    float FirstElementAngle = 0;
    bool Built = false;
    OuterCircleElement* ActiveElement = nullptr;
    std::vector<std::shared_ptr<OuterCircleElement>> Elements;

    void Initialize(float angle, float offset) final;
    void Process(float angle) override;
    void Show() override;
    void Hide() override;
    int32_t GetSelectedIndex() override;
    RadialMenuElementBase* GetSelected() override { return ActiveElement; }
    Vec2 GetAngleRange() override;

protected:
    // `view` may be none: the ring then plays no tick. `parent` must outlive the strategy's
    // use (the content area of the menu's window, which also holds the items).
    OuterCircleStrategyBase(IContextMenuView* view, ElementFactory sample, GameObject* parent, float radius);

    virtual void Build() = 0;
    virtual void InitializeElement(OuterCircleElement& element, int32_t index, int32_t totalElements) = 0;
    void BuildElements(int32_t elementsCount, float defaultIndex);
    virtual void RedrawElements();

private:
    IContextMenuView* _view;
    OuterCircleElement* _previousActive = nullptr;
};

}  // namespace cv
