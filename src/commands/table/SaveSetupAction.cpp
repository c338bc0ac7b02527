/*
 * Gathers the table's elements and seats into records, hands them to the web service as one
 * request and turns the outcome into a system notification. Execute does this in order and returns
 * once the request is started; the result arrives later in one of the two reply handlers. An empty
 * setup, a request that could not be created and an error reply all end in Failed.
 */
#include "commands/table/SaveSetupAction.h"

#include <vector>

#include "base/Errors.h"
#include "base/Log.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "service/web/ApiExtension.h"
#include "service/records/CameraSettings.h"
#include "service/web/IWebClient.h"
#include "service/records/ManifestInfo.h"
#include "service/records/SeatRecords.h"

namespace cv {

namespace {
void Notify(Model::SystemNotificationCode code) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(code, std::vector<std::any>{}));
}
}  // namespace

// The model is kept as a raw pointer and read again in the reply handlers, so it must outlive the
// request and not just the call to Execute.
SaveSetupAction::SaveSetupAction(Model* model) : _model(model) {
    if (!model) throw ArgumentNullException("model");
}

void SaveSetupAction::Failed() { Notify(Model::SystemNotificationCode::SetupSaveFailed); }

void SaveSetupAction::Execute() {
    Log::Debug("Execute SaveSetupAction");
    // Outside Setup mode, or without a setup, nothing happens at all: this return queues no
    // failure notification.
    if (_model->Mode() != ModelMode::Setup || !_model->Setup()) return;
    const auto& setup = *_model->Setup();

    std::vector<ElementSetupState> elements;
    _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
        // The return below leaves only the lambda, so an empty deck is skipped and the walk goes
        // on with the next element.
        if (auto deck = std::dynamic_pointer_cast<Deck>(element))
            if (!deck->DeckState() || deck->DeckState()->Elements().empty()) return;
        // An element without a manifest is still saved, with manifest id 0.
        const int64_t manifestId = element->Manifest() ? element->Manifest()->ElementId : 0;
        Log::Info("Saving setup element with id {0}.", manifestId);
        // The record's manifest id is an int: the long is cut, as the service stores it.
        elements.push_back(ElementSetupState{element->Id(), static_cast<int32_t>(manifestId), element->StateToString()});
    });
    if (elements.empty()) {
        Log::Error("Failed to save setup. Setup has no elements. Setup: '{0}'", _model->ContentId());
        Failed();
        return;
    }

    std::vector<SeatState> seats;
    for (const auto& seat : _model->Seats()) {
        SeatState state;
        state.Position = seat->PositionNo();
        state.Color = seat->Color();
        state.DefaultCamera = CameraSettingsExtension::ToJson(seat->DefaultCamera());
        for (const auto& element : seat->Elements())
            if (element && !element->IsTemporarly()) state.Elements.push_back(element->Id());
        Log::Debug("Save seat {0}, position {1}", state.Color, state.Position);
        seats.push_back(std::move(state));
    }

    ApiExtension::SetupSettings settings;
    settings.AllowDecks = setup.AllowDecks;
    settings.AllowHand = setup.AllowHand;

    auto client = ApiExtension::SaveSetup(setup.PublicId, settings, elements, seats, setup.ZeroCamera, Publish);
    if (!client) {
        Log::Error("Failed to save setup. Setup: '{0}'", _model->ContentId());
        Failed();
        return;
    }
    auto self = shared_from_this();  // the handlers hold the action until the reply
    // Both handlers are attached before the request starts, so that even an immediate reply finds
    // them. Each holds its own copy of the shared pointer.
    client->AddOnComplete([self](IWebClient& c) { self->SaveSetup_OnComplete(c); });
    client->AddOnError([self](IWebClient& c) { self->SaveSetup_OnError(c); });
    client->Execute();
    Log::Debug("Saving setup: elements - '{0}'", elements.size());
}

void SaveSetupAction::SaveSetup_OnComplete(IWebClient&) {
    Log::Debug("Setup successfully saved. Setup: '{0}'", _model->ContentId());
    // Publish is read when the reply arrives, so changing it while the request runs would announce
    // a different outcome than the one requested.
    Notify(Publish ? Model::SystemNotificationCode::SetupSavedAndPublished : Model::SystemNotificationCode::SetupSaved);
}

void SaveSetupAction::SaveSetup_OnError(IWebClient& client) {
    Log::Error(Format("Failed to save setup. Setup: '{0}'", _model->ContentId()), client.Error());
    Failed();
}

}  // namespace cv
