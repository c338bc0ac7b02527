/*
 * Collects element changes as JSON text and turns them into one web request. The constructor
 * decides once whether saving applies by setting or leaving out the table id; the Add overloads,
 * Request and both Send methods all depend on that id. A command can therefore add and send
 * without testing the gate itself.
 */
#include "commands/frame/PartyStateSave.h"

#include "base/Log.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/web/ApiExtension.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"
#include "service/web/IWebClient.h"
#include "service/records/Vector3.h"

namespace cv {

// Both early returns leave _tableId empty, but only the missing content id is worth a warning:
// other modes simply do not save.
PartyStateSave::PartyStateSave(const Model* model, std::string_view command) {
    if (!SavesPartyState(model)) return;
    if (!model->ContentId()) {
        Log::Warn("{0}: the table has no id, so the change is kept here but not saved.", command);
        return;
    }
    _tableId = model->ContentId();
}

bool PartyStateSave::SavesPartyState(const Model* model) {
    return model && (model->Mode() == ModelMode::Game || model->Mode() == ModelMode::DemoGame);
}

void PartyStateSave::Add(int32_t elementId, ElementProperty property, const Vector3& value) {
    AddText(elementId, property, Config::Instance().JsonConverter()->From(value));
}
// An empty optional still goes through the converter; AddWithoutValue bypasses it and stores an
// empty text.
void PartyStateSave::Add(int32_t elementId, ElementProperty property, const std::optional<int32_t>& value) {
    AddText(elementId, property, Config::Instance().JsonConverter()->From(value));
}
void PartyStateSave::Add(int32_t elementId, ElementProperty property, uint8_t value) {
    AddText(elementId, property, Config::Instance().JsonConverter()->From(value));
}
void PartyStateSave::Add(int32_t elementId, ElementProperty property, bool value) {
    AddText(elementId, property, Config::Instance().JsonConverter()->From(value));
}

void PartyStateSave::Add(int32_t elementId, ElementProperty property, const std::vector<int32_t>& value) {
    AddText(elementId, property, Config::Instance().JsonConverter()->From(value));
}
void PartyStateSave::AddWithoutValue(int32_t elementId, ElementProperty property) { AddText(elementId, property, {}); }

// Entries are appended and never merged, so adding the same property of an element twice sends
// both, in the order added.
void PartyStateSave::AddText(int32_t elementId, ElementProperty property, std::string value) {
    if (!_tableId) return;
    ElementPartyState state;
    state.GameSetupElementId = elementId;
    state.Property = property;
    state.Value = std::move(value);
    _states.push_back(std::move(state));
}

// The entries stay in place afterwards, so a second call builds another request with the same
// content.
std::shared_ptr<IWebClient> PartyStateSave::Request() const {
    if (!_tableId || _states.empty()) return nullptr;
    return ApiExtension::UpdateGamePartyElements(*_tableId, _states);
}

std::shared_ptr<IWebClient> PartyStateSave::RequestEvenIfEmpty() const {
    if (!_tableId) return nullptr;
    return ApiExtension::UpdateGamePartyElements(*_tableId, _states);
}

void PartyStateSave::Send() const {
    if (auto client = Request()) client->Execute();
}

// The handlers are attached before Execute so that they are in place however soon the call ends.
// True means only that the call was started, not that the save succeeded.
bool PartyStateSave::Send(std::function<void(IWebClient&)> onComplete, std::function<void(IWebClient&)> onError) const {
    auto client = Request();
    if (!client) return false;
    if (onComplete) client->AddOnComplete(std::move(onComplete));
    if (onError) client->AddOnError(std::move(onError));
    client->Execute();
    return true;
}

}  // namespace cv
