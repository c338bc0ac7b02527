#pragma once
// A counter on the table: its number is the model's counter value, shown by its view's label.
// While the player acts on it (its action panel open) it keeps the change since then, which
// the panel shows; deselecting it forgets the change.
#include <cstdint>
#include <memory>

#include "scene/elements/ISceneCounter.h"
#include "scene/elements/SceneElement.h"

namespace cv {

class Counter;
class CounterView;

class SceneCounter final : public SceneElement, public ISceneCounter {
public:
    bool InitElement(std::shared_ptr<Element> element, IGameScene* scene) override;

    // Sets the model's value (shared with the other players) and shows it.
    void SetValue(int32_t value) override;
    // The model's value; 0 without a counter.
    int32_t Value() const override;
    void SyncValueFromModel(bool animated) override;
    int32_t ValueDelta() const;
    // The description's counter font size; 0 without a counter.
    float FontSize() const;
    // The player begins to act on the counter: changes count from its value now.
    void InitDelta();
    void ResetDelta() { _valueDelta = 0; }

private:
    CounterView* View() const;
    void LogDelta() const;

    std::shared_ptr<Counter> _domainCounter;
    int32_t _valueDelta = 0;
    int32_t _initialValueForDelta = 0;
};

}  // namespace cv
