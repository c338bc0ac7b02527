#pragma once
// The save step of the element commands: the changed properties of elements in the current
// party, collected as ElementPartyState entries (value = the property's JSON text from the
// installed converter) and sent in one party-state update request, started at once.
//
// The save gate: only online tables save (modes Game and DemoGame); there the model's
// content id is the table id, and a model without one skips the save with a warning while
// the command keeps its local change, its event and its message.
//
//   PartyStateSave save(model, "DropElementAction");
//   if (save.Enabled()) {
//       save.Add(id, ElementProperty::Position, state.Position());
//       save.Send();                    // fire and forget
//   }
//   // or, to observe the outcome: auto client = save.Request(); attach handlers; Execute().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/records/ManifestEnums.h"
#include "service/records/TableRecords.h"

namespace cv {

class IWebClient;
class Model;
struct Vector3;

class PartyStateSave {
public:
    // `command` names the saving command in the warning of a model without a table id.
    PartyStateSave(const Model* model, std::string_view command);

    // The model is at an online table with a table id (the warning is written once, here,
    // when the table id is missing).
    bool Enabled() const { return _tableId.has_value(); }
    // Online table mode (Game or DemoGame), whatever the content id.
    static bool SavesPartyState(const Model* model);

    // One entry; the value is written as JSON text.
    void Add(int32_t elementId, ElementProperty property, const Vector3& value);
    void Add(int32_t elementId, ElementProperty property, const std::optional<int32_t>& value);
    void Add(int32_t elementId, ElementProperty property, uint8_t value);
    void Add(int32_t elementId, ElementProperty property, bool value);
    void Add(int32_t elementId, ElementProperty property, const std::vector<int32_t>& value);
    // An entry without a value (the property is cleared).
    void AddWithoutValue(int32_t elementId, ElementProperty property);

    const std::vector<ElementPartyState>& States() const { return _states; }

    // The unexecuted request of every entry; null when the gate is closed or nothing was added.
    std::shared_ptr<IWebClient> Request() const;
    // The same with no entries too (a command whose save always goes out); null only when
    // the gate is closed.
    std::shared_ptr<IWebClient> RequestEvenIfEmpty() const;
    // Starts the request without observing its outcome.
    void Send() const;
    // Starts the request with its completion and error handlers; false (nothing started)
    // when the gate is closed or nothing was added.
    bool Send(std::function<void(IWebClient&)> onComplete, std::function<void(IWebClient&)> onError) const;

private:
    void AddText(int32_t elementId, ElementProperty property, std::string value);

    std::optional<int64_t> _tableId;
    std::vector<ElementPartyState> _states;
};

}  // namespace cv
