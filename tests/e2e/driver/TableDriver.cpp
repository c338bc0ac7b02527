// A table client without a window, for the end-to-end tests: the client's own model, web
// client (libcurl) and room connection (ENet), configured as the application configures them,
// driven by one line of text per command on standard input.
//
//   table-driver --api URL --room HOST:PORT [--installation NAME] [--app-id ID]
//                [--peer-timeout-ms N]
//
// Commands (one per line, words separated by spaces); every command is answered by exactly
// one line that starts with the command's name, or by "error COMMAND REASON":
//   signin NAME                 guest sign-in at the web API    -> "signin USERID"
//   load TABLE                  loads an online table           -> "load TABLE"
//                                  (then "event Model.Loaded TABLE" when it stands)
//   seat TABLE POSITION         takes the seat at the web API   -> "seat POSITION"
//                                  (before "load": the loaded table seats the player)
//   move ID X Y Z               drags the element               -> "move ID"
//   drop ID X Y Z RX RY RZ      drops the element               -> "drop ID"
//   stack ID ID...              stacks cards into a new deck    -> "stack TEMPORARYID"
//   pass COLOR                  passes the turn (colour number) -> "pass COLOR"
//   cursor X Y Z RY             moves this player's table cursor -> "cursor"
//   cursorof PLAYER             -> "cursorof PLAYER pos=X,Y,Z rot=X,Y,Z", or "cursorof PLAYER none"
//   state ID                    -> "state ID pos=X,Y,Z rot=X,Y,Z" with " deck=D" for a card
//                                  in a deck and " members=A,B" for a deck
//   decks                       -> "decks ID:A,B ID:C,..." (every deck of the table)
//   players                     -> "players me=ID master=ID online=ID,ID" (the master
//                                  among the online players, 0 for none)
//   turn                        -> "turn COLOR"
//   count                       -> "count N" (elements in the model)
//   quit                        -> "quit", then the process ends
// Besides the answers it prints "event NAME [DETAIL]" for the model events the client's own
// script mode reports (client/ModelEventPrinter.h); a table that stands is started, as the
// table scene starts it once it is built.
// Poses print as the client's script mode prints them (ScriptLines). The client's log goes to
// standard error.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/DummyTimer.h"
#include "base/Format.h"
#include "base/ILogger.h"
#include "client/ModelEventPrinter.h"
#include "client/ScriptLines.h"
#include "commands/party/PassTurnAction.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/events/EventProcessor.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "platform/PlatformConsole.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/web/ApiExtension.h"
#include "service/connection/ConnectionService.h"
#include "service/web/IWebClient.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

namespace cv {
// The guest login the web API makes for a display name.
struct DriverGuestLogin {
    std::string Login;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(DriverGuestLogin, Login)
}  // namespace cv

namespace cv::e2e {
namespace {

// The answers and events go to the protocol stream: the process's standard output, which
// main keeps for them alone (other output of the client's layers goes to standard error).
FILE* Protocol = stdout;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), Protocol);
    std::fflush(Protocol);
}

// The client's log, on standard error with the level in front.
class StderrLogger : public ILogger {
public:
    void Write(LogLevel level, std::string_view message, const std::exception* error) override {
        std::cerr << '[' << Format("{0}", level) << "] " << message;
        if (error) std::cerr << ' ' << error->what();
        std::cerr << '\n';
    }
};

class Driver {
public:
    Driver() {
        _handlers = {
            {"signin", [this](std::istringstream& in) { SignIn(in); }},
            {"load", [this](std::istringstream& in) { Load(in); }},
            {"seat", [this](std::istringstream& in) { TakeSeat(in); }},
            {"move", [this](std::istringstream& in) { Move(in); }},
            {"drop", [this](std::istringstream& in) { Drop(in); }},
            {"stack", [this](std::istringstream& in) { Stack(in); }},
            {"pass", [this](std::istringstream& in) { Pass(in); }},
            {"cursor", [this](std::istringstream& in) { MoveCursor(in); }},
            {"cursorof", [this](std::istringstream& in) { CursorOf(in); }},
            {"state", [this](std::istringstream& in) { State(in); }},
            {"decks", [this](std::istringstream&) { Decks(); }},
            {"players", [this](std::istringstream&) { Players(); }},
            {"turn", [this](std::istringstream&) { Turn(); }},
            {"count", [this](std::istringstream&) { Say("count " + std::to_string(_model.ElementCount())); }},
            {"quit", [this](std::istringstream&) {
                 Say("quit");
                 _running = false;
             }},
        };
        _printer = ModelEventPrinter::Install([this](const Event& e, const std::string& line) {
            if (e.Name() == Model::Events::ModelLoaded) _startPending = true;
            Say(line);
        });
    }

    // Reads commands and pumps the client until "quit" or the end of the input.
    int Run() {
        std::string pending;
        auto last = std::chrono::steady_clock::now();
        while (_running) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, 2) > 0) {
                char buffer[4096];
                ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
                if (n <= 0) break;
                pending.append(buffer, static_cast<size_t>(n));
                for (auto end = pending.find('\n'); end != std::string::npos && _running; end = pending.find('\n')) {
                    std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    Handle(line);
                }
            }
            const auto now = std::chrono::steady_clock::now();
            Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        _model.ConnectionWatchdog()->Terminate();
        EventManager::Instance().Clear();
        return 0;
    }

private:
    // One frame of the client: the web calls, the timers, the model step with its connection,
    // then the queued events.
    void Frame(float seconds) {
        HttpClient::Instance().Pump();
        DummyTimer::UpdateAll(seconds);
        _model.Update();
        EventManager::Instance().ProcessQueue();
        if (_startPending) {
            _startPending = false;
            _model.Start();
        }
        Config::Instance().Log()->Update();
    }

    void Handle(const std::string& line) {
        std::istringstream in(line);
        std::string name;
        if (!(in >> name)) return;
        auto handler = _handlers.find(name);
        if (handler == _handlers.end()) return Say("error " + name + " unknown command");
        try {
            handler->second(in);
        } catch (const std::exception& e) {
            Say("error " + name + " " + e.what());
        }
    }

    std::shared_ptr<Element> ElementArgument(std::istringstream& in, const std::string& command) {
        int32_t id = 0;
        if (!(in >> id)) throw std::invalid_argument("needs an element id");
        auto element = _model.LastElementById(id);
        if (!element) throw std::invalid_argument("no element " + std::to_string(id));
        return element;
    }
    static Vector3 VectorArgument(std::istringstream& in) {
        Vector3 v;
        if (!(in >> v.X >> v.Y >> v.Z)) throw std::invalid_argument("needs three numbers");
        return v;
    }

    // Runs one web call to its end while the client keeps pumping; the reply text, or an
    // exception when the call failed.
    std::string Call(const std::shared_ptr<IWebClient>& client) {
        if (!client) throw std::runtime_error("the call could not be made");
        bool done = false, failed = false;
        std::string reply;
        client->AddOnComplete([&](IWebClient& c) {
            done = true;
            reply = c.ResponseText().value_or("");
        });
        client->AddOnError([&](IWebClient&) { done = failed = true; });
        client->Execute();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Frame(0.002f);
            HttpClient::Instance().Wait(2);
        }
        if (!done) throw std::runtime_error("no answer from " + client->Url());
        if (failed) throw std::runtime_error("failed: " + client->Url() + " " + std::to_string(client->StatusCode()));
        return reply;
    }

    void SignIn(std::istringstream& in) {
        std::string name;
        if (!(in >> name)) throw std::invalid_argument("needs a display name");
        const auto& json = *Config::Instance().JsonConverter();
        auto guest = json.To<DriverGuestLogin>(Call(ApiExtension::CreateDemoLogin(name)));
        if (!guest) throw std::runtime_error("no guest login");
        auto login = json.To<ApiExtension::LoginResponse>(Call(ApiExtension::Login(guest->Login, "")));
        if (!login) throw std::runtime_error("no session");
        HttpWebClientFactory::SessionToken = login->Token;
        auto user = json.To<ApiExtension::CurrentUserResponse>(Call(ApiExtension::CurrentUser()));
        if (!user || !user->UserId) throw std::runtime_error("the web API knows no user");
        _model.UpdateCurrentPlayerId(*user->UserId);
        _model.CurrentPlayer()->SetDisplayName(user->DisplayName);
        Say("signin " + std::to_string(*user->UserId));
    }

    void Load(std::istringstream& in) {
        int64_t table = 0;
        if (!(in >> table)) throw std::invalid_argument("needs a table id");
        _model.LoadTable(table);
        Say("load " + std::to_string(table));
    }

    // The seat is taken at the web API before the table is opened, as a player does on the
    // table's page; the loaded table then seats the player.
    void TakeSeat(std::istringstream& in) {
        int64_t table = 0;
        int32_t position = 0;
        if (!(in >> table >> position)) throw std::invalid_argument("needs a table id and a seat position");
        Call(ApiExtension::JoinSeat(table, position));
        Say("seat " + std::to_string(position));
    }

    void Move(std::istringstream& in) {
        auto element = ElementArgument(in, "move");
        auto position = VectorArgument(in);
        if (!element->Move(position)) throw std::runtime_error("the move was refused");
        Say("move " + std::to_string(element->Id()));
    }

    void Drop(std::istringstream& in) {
        auto element = ElementArgument(in, "drop");
        auto position = VectorArgument(in);
        auto rotation = VectorArgument(in);
        // The scene's element controller records who lets an element go; the drop names them.
        element->SetLastControlledPlayer(_model.CurrentPlayer()->Id());
        if (!element->Drop(position, rotation)) throw std::runtime_error("the drop was refused");
        Say("drop " + std::to_string(element->Id()));
    }

    void Stack(std::istringstream& in) {
        std::vector<int32_t> cards;
        for (int32_t id = 0; in >> id;) cards.push_back(id);
        if (cards.size() < 2) throw std::invalid_argument("needs two cards or more");
        auto first = _model.LastElementById(cards.front());
        if (!first) throw std::invalid_argument("no element " + std::to_string(cards.front()));
        auto state = first->State();
        const int32_t deck = _model.RequestCreateDeck(cards, state->Position(), state->Rotation(), std::nullopt,
                                                      state->BottomFace());
        Say("stack " + std::to_string(deck));
    }

    void Pass(std::istringstream& in) {
        int32_t color = 0;
        if (!(in >> color)) throw std::invalid_argument("needs a seat colour");
        PassTurnAction(&_model, static_cast<SeatColor>(color), 0).Execute();
        Say("pass " + std::to_string(color));
    }

    void MoveCursor(std::istringstream& in) {
        auto position = VectorArgument(in);
        float yaw = 0;
        if (!(in >> yaw)) throw std::invalid_argument("needs a position and a yaw");
        _model.CurrentPlayer()->Cursor().Move(position, Vector3(0, yaw, 0));
        Say("cursor");
    }

    void CursorOf(std::istringstream& in) {
        int32_t id = 0;
        if (!(in >> id)) throw std::invalid_argument("needs a player id");
        for (const auto& player : _model.Players())
            if (player->Id() == id)
                return Say("cursorof " + std::to_string(id) + " pos=" + ScriptLines::Pose(player->Cursor().Position()) +
                           " rot=" + ScriptLines::Pose(player->Cursor().Rotation()));
        Say("cursorof " + std::to_string(id) + " none");
    }

    void State(std::istringstream& in) { Say(ScriptLines::State(*ElementArgument(in, "state"))); }

    void Decks() {
        std::string line = "decks";
        _model.ForEachElement([&](const std::shared_ptr<Element>& element) {
            if (auto deck = std::dynamic_pointer_cast<Deck>(element))
                line += " " + std::to_string(deck->Id()) + ":" + ScriptLines::Joined(deck->DeckState()->Elements());
        });
        Say(line);
    }

    void Players() { Say(ScriptLines::Players(_model)); }
    void Turn() { Say(ScriptLines::Turn(_model)); }

    Model& _model = Model::Instance();
    std::map<std::string, std::function<void(std::istringstream&)>> _handlers;
    std::shared_ptr<ModelEventPrinter> _printer;
    bool _startPending = false;
    bool _running = true;
};

int Usage() {
    std::cerr << "usage: table-driver --api URL --room HOST:PORT [--installation NAME] [--app-id ID]\n"
                 "                    [--peer-timeout-ms N]\n"
                 "Reads table commands on standard input, one per line (see the source for the list).\n";
    return 2;
}

}  // namespace
}  // namespace cv::e2e

int main(int argc, char** argv) {
    using namespace cv;
    std::string api, room, installation = "e2e", appId = "corvana";
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help") return e2e::Usage();
        if (i + 1 >= argc) return e2e::Usage();
        std::string value = argv[++i];
        if (option == "--api") api = value;
        else if (option == "--room") room = value;
        else if (option == "--installation") installation = value;
        else if (option == "--app-id") appId = value;
        else if (option == "--peer-timeout-ms") PhotonConnection::PeerTimeoutMilliseconds = std::stoul(value);
        else return e2e::Usage();
    }
    if (api.empty() || room.empty()) return e2e::Usage();

    // Standard output carries the protocol alone: what the client's layers print goes to
    // standard error with their log.
    const int protocol = dup(STDOUT_FILENO);
    if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0 || !(e2e::Protocol = fdopen(protocol, "w"))) {
        std::perror("table-driver");
        return 1;
    }

    // The client's configuration, as the application fills it for an online table.
    PlatformConsole::SetEnabled(false);
    Config& config = Config::Instance();
    config.SetLog(std::make_shared<e2e::StderrLogger>());
    config.SetJsonConverter(std::make_shared<JsonConverterService>());
    config.SetApiUrl(api);
    config.SetPlatform(ClientPlatformType::Standalone);
    config.SetPlayMode(PlayMode::Online);
    config.SetPhotonAddress(room);
    config.SetPhotonAppId(appId);
    config.SetServerInstallation(installation);
    config.SetRequestTimeout(5);
    config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    HttpWebClientFactory::Install();
    return e2e::Driver().Run();
}
