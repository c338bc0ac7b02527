#pragma once
// The ring of a text item: its texts as they are, each with the caller's hint (none beyond
// the end of the hint list). A change of the active text ticks twice in its frame.
#include <optional>
#include <string>
#include <vector>

#include "ui/menus/radial/OuterCircleStrategyBase.h"

namespace cv {

class TextOuterCircleStrategy final : public OuterCircleStrategyBase {
public:
    TextOuterCircleStrategy(IContextMenuView* view, ElementFactory sample, GameObject* parent, float radius,
                            std::vector<std::string> subitems, int32_t defaultIndex,
                            std::optional<std::vector<std::string>> hints)
        : OuterCircleStrategyBase(view, std::move(sample), parent, radius),
          Subitems(std::move(subitems)),
          DefaultIndex(defaultIndex),
          Hints(std::move(hints)) {}

    std::vector<std::string> Subitems;
    int32_t DefaultIndex;
    std::optional<std::vector<std::string>> Hints;

    void Process(float angle) override;

protected:
    void Build() override;
    void InitializeElement(OuterCircleElement& element, int32_t index, int32_t totalElements) override;

private:
    OuterCircleElement* _previousActive = nullptr;
};

}  // namespace cv
