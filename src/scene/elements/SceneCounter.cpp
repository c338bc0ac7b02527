/*
 * Keeps the model's counter, the label and the change since a starting value in step. SetValue
 * writes to the model first and then to the label, while SyncValueFromModel only reads the model;
 * both then recompute the change. InitElement must find the counter before it can size or fill the
 * label.
 */
#include "scene/elements/SceneCounter.h"

#include <string>

#include "base/Log.h"
#include "model/elements/Counter.h"
#include "scene/elements/CounterView.h"
#include "service/records/ManifestInfo.h"

namespace cv {

bool SceneCounter::InitElement(std::shared_ptr<Element> element, IGameScene* scene) {
    const bool built = SceneElement::InitElement(std::move(element), scene);
    _domainCounter = std::dynamic_pointer_cast<Counter>(DomainElement());
    if (auto* view = View()) view->AdjustLabel(FontSize());
    SyncValueFromModel(false);
    InitDelta();
    // The sync above measured the change against the previous starting value, so it is cleared
    // once InitDelta has taken the new one.
    _valueDelta = 0;
    return built;
}

CounterView* SceneCounter::View() const { return dynamic_cast<CounterView*>(SceneElement::View()); }

int32_t SceneCounter::Value() const { return _domainCounter ? _domainCounter->CounterState()->CounterValue() : 0; }

int32_t SceneCounter::ValueDelta() const { return _domainCounter ? _valueDelta : 0; }

float SceneCounter::FontSize() const {
    return _domainCounter && _domainCounter->Manifest() ? _domainCounter->Manifest()->CounterFontSize : 0;
}

void SceneCounter::InitDelta() { _initialValueForDelta = Value(); }

void SceneCounter::LogDelta() const { Log::Debug("COUNTER VALUE DELTA: " + std::to_string(_valueDelta)); }

namespace {
// A value stepped past a limit of 32 bits wraps around; so does its distance from the start.
int32_t Delta(int32_t value, int32_t from) {
    // Unsigned subtraction wraps without undefined behaviour: a step from 2147483647 to
    // -2147483648 gives a change of 1.
    return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(from));
}
}  // namespace

void SceneCounter::SetValue(int32_t value) {
    auto* view = View();
    // Without a view the model is left unchanged too.
    if (!_domainCounter || !view) return;
    _domainCounter->SetValue(value);
    view->SetValue(value, false);
    _valueDelta = Delta(value, _initialValueForDelta);
    LogDelta();
}

void SceneCounter::SyncValueFromModel(bool animated) {
    if (!_domainCounter) return;
    if (auto* view = View()) view->SetValue(Value(), animated);
    _valueDelta = Delta(Value(), _initialValueForDelta);
    LogDelta();
}

}  // namespace cv
