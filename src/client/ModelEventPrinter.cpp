/*
 * Subscribes one printer to a fixed list of model events and turns each event that arrives into a
 * line for the sink. Install walks the list, the event manager then calls Process, and Process has
 * Line build the text. Line keeps no state of its own and reads the detail from the event's
 * payload, or from the model for a finished load.
 */
#include "client/ModelEventPrinter.h"

#include "base/EnumNames.h"
#include "base/Format.h"
#include "model/Model.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/elements/Element.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"

namespace cv {

const std::vector<std::string_view>& ModelEventPrinter::Names() {
    // Install subscribes from this list, so a name added here is reported too, without a detail if
    // Line finds none for it.
    static const std::vector<std::string_view> names = {
        Model::Events::ModelLoaded,     Model::Events::ModelLoadAborted,  Model::Events::PlayerJoined,
        Model::Events::PlayerLeft,      Model::Events::ConnectionStateNotification, Model::Events::GameStatusChanged,
        Model::Events::DeckValidate,    Model::Events::DeckInvalidate,    Model::Events::UpdateTurnbased,
        Model::Events::ElementFlipped,  Model::Events::ElementFaceChanged, Model::Events::DiceLaunched,
        Model::Events::NotifyAbandonGame};
    return names;
}

std::shared_ptr<ModelEventPrinter> ModelEventPrinter::Install(Sink sink) {
    auto printer = std::make_shared<ModelEventPrinter>(std::move(sink));
    for (auto name : Names()) EventManager::Instance().Subscribe(printer, name);
    return printer;
}

// Needs the printer to be owned by a shared_ptr, as Install makes it; shared_from_this throws
// otherwise.
void ModelEventPrinter::Uninstall() { EventManager::Instance().Unsubscribe(shared_from_this()); }

std::string ModelEventPrinter::Line(const Event& e) {
    std::string line = "event " + std::string(e.Name());
    // The payload's type picks the detail, not the event's name: a player with id 7 adds " 7"
    // whether joining or leaving. A null payload still takes its branch and leaves the bare name.
    if (auto* notice = dynamic_cast<const EventOf<Model::ConnectionNotification>*>(&e)) {
        line += " " + Format("{0}", notice->Args());
    } else if (auto* player = dynamic_cast<const EventOf<std::shared_ptr<Player>>*>(&e)) {
        if (player->Args()) line += " " + std::to_string(player->Args()->Id());
    } else if (auto* element = dynamic_cast<const EventOf<std::shared_ptr<Element>>*>(&e)) {
        if (element->Args()) line += " " + std::to_string(element->Args()->Id());
    } else if (auto* game = dynamic_cast<const EventOf<std::shared_ptr<Game>>*>(&e)) {
        if (game->Args() && game->Args()->CurrentParty()) line += " " + EnumName(game->Args()->CurrentParty()->StoredStatus());
    } else if (e.Name() == Model::Events::ModelLoaded && Model::Instance().ContentId()) {
        line += " " + std::to_string(*Model::Instance().ContentId());
    }
    return line;
}

bool ModelEventPrinter::Process(const std::shared_ptr<Event>& e) {
    if (!e) return false;
    _sink(*e, Line(*e));
    return true;
}

}  // namespace cv
