/*
 * Plays a command script against the running client, one Frame call at a time, and writes answers
 * and model events as lines. Frame takes in waiting input, then runs queued lines until one needs
 * further frames. Queries answer at once; waits and input commands are kept in _busy, and
 * StillBusy moves them on until their answer can be said. RunInput only queues steps in _steps;
 * StillBusy plays them into _scripted, one batch per step. No line starts while a command is busy,
 * so answers keep the script's order.
 */
#include "client/ClientScriptRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/AppContext.h"
#include "app/IWindowsManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "client/ModelEventPrinter.h"
#include "client/ScriptLines.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/containers/IContainer.h"
#include "model/elements/Counter.h"
#include "model/elements/Element.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "engine/physics/Collider.h"
#include "service/records/ManifestInfo.h"
#include "ui/framework/DialogBehaviour.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"

namespace cv {
namespace {

using Verb = ClientScript::Verb;

std::string Point(const Vec2& p) { return ScriptLines::Number(p.x) + "," + ScriptLines::Number(p.y); }

// Three decimals, as the protocol's poses.
double Rounded(float value) {
    const double r = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // A small negative value rounds to negative zero, which would print as "-0.0": -0.0002 becomes
    // -0.2, then -0.0, and here 0.0.
    return r == 0 ? 0.0 : r;
}
nlohmann::json Triple(float x, float y, float z) { return nlohmann::json::array({Rounded(x), Rounded(y), Rounded(z)}); }

std::shared_ptr<Seat> SeatOf(const Model& model) {
    auto me = model.CurrentPlayer();
    return me ? me->Seat() : nullptr;
}

}  // namespace

ClientScriptRunner::ClientScriptRunner(int input, std::FILE* output) : _input(input), _output(output) {
    // An event's line goes out at once and is also recorded for a later wait. The callback holds
    // `this`, so the destructor uninstalls it first.
    _printer = ModelEventPrinter::Install([this](const Event& e, const std::string& line) {
        Say(line);
        _events.push_back({std::string(e.Name()), line});
    });
}

ClientScriptRunner::~ClientScriptRunner() {
    _printer->Uninstall();
    // The three standard descriptors stay open for the process; one above them is owned here.
    if (_input > STDERR_FILENO) close(_input);
}

std::unique_ptr<ClientScriptRunner> ClientScriptRunner::Open(const std::string& path, std::FILE* output, std::string* error) {
    int input = STDIN_FILENO;
    if (path != "-") {
        input = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (input < 0) {
            if (error) *error = "cannot read the script " + path + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    return std::make_unique<ClientScriptRunner>(input, output);
}

void ClientScriptRunner::Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), _output);
    std::fflush(_output);
}

// Splits what the input holds now into _lines; an unfinished line waits in _pending for more. If
// one read gives "tap 1 2" and the next " 3\nquit\n", the queue gets "tap 1 2 3" and "quit".
void ClientScriptRunner::ReadInput() {
    while (!_inputEnded) {
        pollfd ready{_input, POLLIN, 0};
        // The timeout of 0 makes poll return at once, so a silent input does not hold up the
        // frame.
        if (poll(&ready, 1, 0) <= 0) return;
        char buffer[4096];
        const ssize_t n = read(_input, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        // At the end of the input, or on a read error, a last line without its line end is still
        // queued. Only the reading stops; queued lines still run.
        if (n <= 0) {
            _inputEnded = true;
            if (!_pending.empty()) _lines.push_back(std::move(_pending));
            _pending.clear();
            return;
        }
        _pending.append(buffer, static_cast<size_t>(n));
        for (auto end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
            _lines.push_back(_pending.substr(0, end));
            _pending.erase(0, end + 1);
        }
    }
}

// Commands that need no frames are answered within this call, so several lines may run in one
// frame. OpenWindows and Dump use the kept context and do without it when it is null.
void ClientScriptRunner::Frame(AppContext* context) {
    _context = context;
    ReadInput();
    while (!_quit) {
        if (_busy && StillBusy()) return;
        if (_lines.empty()) return;
        const std::string line = std::move(_lines.front());
        _lines.pop_front();
        std::string error;
        auto command = ClientScript::Parse(line, error);
        if (!error.empty()) Say(error);
        if (!command) continue;
        try {
            Run(*command);
        } catch (const std::exception& e) {
            // A command can fail with part of its input queued: a drag that ends off the screen
            // has already queued its first move and press. Clearing the steps keeps that press
            // from going out.
            _busy.reset();
            _steps.clear();
            Say("error " + command->Name + " " + e.what());
        }
    }
}

// Returns true while the command needs another call; otherwise says the answer and frees _busy.
// `command` refers into _busy, so the reset must come after its last use.
bool ClientScriptRunner::StillBusy() {
    const auto& command = *_busy;
    const bool late = std::chrono::steady_clock::now() >= _deadline;
    switch (command.Kind) {
    case Verb::WaitEvent:
        // The oldest recorded event of this name answers and stays recorded, so a second wait for
        // the name straight after finds the same one.
        for (const auto& seen : _events)
            if (seen.Name == command.Text) {
                _answer = "wait " + seen.Line;
                break;
            }
        if (_answer.empty() && !late) return true;
        break;
    case Verb::WaitWindow: {
        const auto open = OpenWindows();
        if (std::find(open.begin(), open.end(), command.Text) != open.end()) _answer = "wait window " + command.Text;
        else if (!late) return true;
        break;
    }
    case Verb::WaitFrames:
        if (--_framesLeft > 0) return true;
        _answer = "wait frames " + std::to_string(command.Frames);
        break;
    default:
        // One frame's input at a time: the next frame takes it.
        if (!_steps.empty()) {
            auto step = std::move(_steps.front());
            _steps.pop_front();
            try {
                step(_scripted);
            } catch (const std::exception& e) {
                // The view moved the point off the screen: the rest of the input stays out,
                // but a held button is let go.
                _steps.clear();
                _scripted.MouseUp(0).MouseUp(1);
                _answer = "error " + command.Name + " " + e.what();
            }
            _scripted.NextFrame();
            return true;
        }
        // Every batch but the open one has reached the input: the last frame took it.
        if (_scripted.Pending() > 1) return true;
        break;
    }
    // Input commands get their answer in RunInput and frame waits set their own, so an empty one
    // here means an event or window wait ran out of time.
    if (_answer.empty()) _answer = "error wait timed out after " + std::to_string(command.Milliseconds) + " ms";
    Say(_answer);
    _busy.reset();
    return false;
}

void ClientScriptRunner::Run(const ClientScript::Command& command) {
    const bool wait = command.Kind == Verb::WaitEvent || command.Kind == Verb::WaitWindow || command.Kind == Verb::WaitFrames;
    // A command other than a wait, even a query, starts a new record of events. Two waits in a row
    // after a tap can both find what it caused, but a "state" in between drops what was seen until
    // then.
    if (!wait) _events.clear();
    // StillBusy reads an empty answer as nothing found yet, so none may be left over.
    _answer.clear();
    switch (command.Kind) {
    case Verb::Quit:
        Say("quit");
        _quit = true;
        return;
    case Verb::WaitEvent:
    case Verb::WaitWindow:
    case Verb::WaitFrames:
        // A frame wait has 0 milliseconds, so its deadline is past at once, but StillBusy ignores
        // it for that verb.
        _deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(command.Milliseconds);
        _framesLeft = command.Frames;
        _busy = command;
        // A wait may end at once (an event already seen, a window already open).
        StillBusy();
        return;
    case Verb::State:
    case Verb::Hand:
    case Verb::Party:
    case Verb::Turn:
    case Verb::Players:
    case Verb::Windows:
    case Verb::Dump:
        Say(Query(command));
        return;
    default:
        _steps.clear();
        RunInput(command);
        _busy = command;
        // The first input goes to the next frame.
        StillBusy();
        return;
    }
}

// Turns a command into steps, one per frame of input, and prepares the answer that StillBusy says
// once they are played. Nothing reaches the input from here.
void ClientScriptRunner::RunInput(const ClientScript::Command& command) {
    // Points are checked now, so a bad one is refused before any of its input goes out.
    auto pointer = [](const Vec3& table) {
        // Called only for its exception. The step works the point out again when it plays, as the
        // camera may have moved by then.
        ScreenOf(table);
        return [table](ScriptedInput& in) { in.MoveMouse(ScreenOf(table)); };
    };
    auto button = [](int which, bool down) {
        return [which, down](ScriptedInput& in) { down ? in.MouseDown(which) : in.MouseUp(which); };
    };
    auto key = [](KeyCode code, bool down) {
        return [code, down](ScriptedInput& in) { down ? in.KeyDown(code) : in.KeyUp(code); };
    };
    // Three steps, so the press comes a frame after the move and finds the pointer in place.
    auto tap = [&](std::function<void(ScriptedInput&)> move, int which) {
        Step(std::move(move));
        Step(button(which, true));
        Step(button(which, false));
    };
    switch (command.Kind) {
    case Verb::Press:
    case Verb::MoveTo: {
        // At a table point, or at the centre of an overlay object (a hand's picture, say).
        const bool onObject = !command.Text.empty();
        // A press needs the object to be hit at its centre; a move needs only a centre on the
        // screen. This centre stays fixed, while a table point is worked out again as its step
        // plays.
        const Vec2 at = onObject ? CentreOf(command.Text, command.Kind == Verb::Press) : ScreenOf(command.To);
        if (onObject) Step([at](ScriptedInput& in) { in.MoveMouse(at); });
        else Step(pointer(command.To));
        if (command.Kind == Verb::Press) Step(button(0, true));
        _answer = command.Name + " " + Point(at);
        break;
    }
    case Verb::Release:
        Step(button(0, false));
        _answer = "release";
        break;
    case Verb::Tap:
        tap(pointer(command.To), 0);
        _answer = "tap " + Point(ScreenOf(command.To));
        break;
    case Verb::Secondary:
        tap(pointer(command.To), 1);
        _answer = "secondary " + Point(ScreenOf(command.To));
        break;
    case Verb::Click: {
        const Vec2 at = CentreOf(command.Text, true);
        tap([at](ScriptedInput& in) { in.MoveMouse(at); }, 0);
        _answer = "click " + Point(at);
        break;
    }
    case Verb::Drag:
        Step(pointer(command.From));
        Step(button(0, true));
        // Starts at 1, as the pointer already stands at From. With 10 frames from x 0 to x 5 the
        // moves go to 0.5, 1.0 and on to 5.0. Each point is checked here, so a path that leaves
        // the screen midway is refused whole.
        for (int32_t i = 1; i <= command.Frames; ++i)
            Step(pointer(command.From + (command.To - command.From) * (static_cast<float>(i) / command.Frames)));
        Step(button(0, false));
        _answer = "drag " + Point(ScreenOf(command.From)) + " " + Point(ScreenOf(command.To));
        break;
    case Verb::Key:
        Step(key(command.Key, true));
        Step(key(command.Key, false));
        _answer = "key " + EnumName(command.Key);
        break;
    case Verb::KeyDown:
        Step(key(command.Key, true));
        _answer = "keydown " + EnumName(command.Key);
        break;
    case Verb::KeyUp:
        Step(key(command.Key, false));
        _answer = "keyup " + EnumName(command.Key);
        break;
    case Verb::Scroll: {
        const float wheel = command.Wheel;
        // One frame of the turn, then the wheel rests again.
        Step([wheel](ScriptedInput& in) { in.Scroll(wheel); });
        Step([](ScriptedInput& in) { in.Scroll(0); });
        _answer = "scroll " + Format("{0}", wheel);
        break;
    }
    case Verb::Type:
        Step([text = command.Text](ScriptedInput& in) { in.Type(text); });
        _answer = "type " + command.Text;
        break;
    default:
        // Run sends here the verbs it does not handle itself, so a new verb without a case is
        // answered with this error.
        throw std::logic_error("no input command");
    }
}

std::string ClientScriptRunner::Query(const ClientScript::Command& command) {
    const Model& model = Model::Instance();
    switch (command.Kind) {
    case Verb::State: {
        auto element = model.LastElementById(command.Id);
        if (!element) throw std::invalid_argument("no element " + std::to_string(command.Id));
        return ScriptLines::State(*element);
    }
    case Verb::Hand: {
        auto seat = SeatOf(model);
        if (!seat) return "hand none";
        std::vector<int32_t> ids;
        for (const auto& element : seat->Elements()) ids.push_back(element->Id());
        return "hand seat=" + std::to_string(static_cast<int32_t>(seat->Color())) + " cards=" + ScriptLines::Joined(ids);
    }
    case Verb::Party: {
        auto game = model.CurrentGame();
        if (!game || !game->CurrentParty()) return "party none";
        return "party " + EnumName(game->CurrentParty()->StoredStatus());
    }
    case Verb::Turn:
        return ScriptLines::Turn(model);
    case Verb::Players:
        return ScriptLines::Players(model);
    case Verb::Windows: {
        std::string line = "windows";
        for (const auto& name : OpenWindows()) line += " " + name;
        return line;
    }
    case Verb::Dump:
        return "dump " + Dump();
    default:
        throw std::logic_error("no query");
    }
}

// Gives the pixel of a table point through the main camera, or throws. The far bounds are
// exclusive: with a width of 1920, x 1919.5 passes and 1920 is refused. A z of 0 or less is
// refused even where x and y lie within the bounds.
Vec2 ClientScriptRunner::ScreenOf(const Vec3& table) {
    Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) throw std::runtime_error("no scene camera");
    const Vec3 screen = camera->WorldToScreenPoint(table);
    const Vec2 at(screen.x, screen.y);
    if (screen.z <= 0 || at.x < 0 || at.y < 0 || at.x >= camera->PixelWidth() || at.y >= camera->PixelHeight())
        throw std::runtime_error("the table point is off the screen (" + Point(at) + ")");
    return at;
}

// Finds an overlay object's centre in pixels. With `pressed` it also asks what a press there would
// hit, and throws when that is unrelated to the object.
Vec2 ClientScriptRunner::CentreOf(const std::string& path, bool pressed) {
    auto object = Scene::Current().Find(path);
    if (!object) throw std::runtime_error("no active object " + path);
    auto widget = object->GetComponent<Widget>();
    if (!widget) throw std::runtime_error(path + " is no overlay object");
    // A player presses only what the screen shows, and only what lies on top there.
    const Vec2 at = widget->ScreenCentre();
    if (at.x < 0 || at.y < 0 || at.x >= Screen::Width() || at.y >= Screen::Height())
        throw std::runtime_error(path + " is off the screen (" + Point(at) + ")");
    if (!pressed) return at;
    GameObject* hit = PointerEventSystem::Instance().Raycast(at);
    const auto within = [](const GameObject* inner, const GameObject* outer) {
        for (const GameObject* up = inner; up; up = up->Parent())
            if (up == outer) return true;
        return false;
    };
    // A hit on a child or a parent counts too. For /Canvas/Button, a hit on /Canvas/Button/Label
    // or on /Canvas passes, while one on /Canvas/Dialog is refused.
    if (!hit || !(within(hit, object.get()) || within(object.get(), hit)))
        throw std::runtime_error(path + " is under " + (hit ? ScenePath(*hit) : std::string("nothing that takes presses")));
    return at;
}

// Builds the path upwards to the root: Card under Hand under Canvas gives /Canvas/Hand/Card.
std::string ClientScriptRunner::ScenePath(const GameObject& object) {
    std::string path = object.Name();
    for (GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return "/" + path;
}

// Empty when there is no context, no windows manager, or one that is not a DialogBehaviour.
std::vector<std::string> ClientScriptRunner::OpenWindows() const {
    std::vector<std::string> names;
    auto manager = _context ? _context->Injections().TryGet<IWindowsManager>() : nullptr;
    auto* windows = dynamic_cast<DialogBehaviour*>(manager.get());
    if (!windows) return names;
    for (const auto& record : windows->Windows()) {
        // The record holds a weak reference, so the window may be gone; a destroyed or hidden one
        // does not count as open.
        auto window = record.Window.lock();
        if (window && !window->IsDestroyed() && window->ActiveInHierarchy()) names.push_back(EnumName(record.GUI));
    }
    return names;
}

namespace {
// The element's object on the table: shown, open to the pointer (an active, solid collider),
// being dragged; null for an element without one.
nlohmann::ordered_json SceneState(SceneElement* element) {
    if (!element || !element->GetGameObject()) return nullptr;
    const bool active = element->GetGameObject()->ActiveInHierarchy();
    const Collider* collider = element->View() ? element->View()->Collider() : nullptr;
    const bool pickable = active && collider && collider->Enabled() && !collider->IsTrigger() &&
                          collider->GetGameObject()->ActiveInHierarchy();
    return {{"active", active}, {"pickable", pickable}, {"dragged", element->IsMoving()}};
}
}  // namespace

// Collects model, scene and input state in one JSON object. The ordered type keeps the keys in the
// order set here. dump() without an indent writes a single line and escapes line breaks inside
// texts, so the answer stays one line.
std::string ClientScriptRunner::Dump() const {
    const Model& model = Model::Instance();
    nlohmann::ordered_json dump;
    dump["frame"] = Runtime::Instance().FrameCount();
    dump["scene"] = Scene::Current().Name();
    dump["screen"] = {Screen::Width(), Screen::Height()};
    dump["table"] = model.ContentId() ? nlohmann::ordered_json(*model.ContentId()) : nlohmann::ordered_json();
    auto game = model.CurrentGame();
    dump["party"] = game && game->CurrentParty() ? EnumName(game->CurrentParty()->StoredStatus()) : "none";
    dump["me"] = model.CurrentPlayer() ? model.CurrentPlayer()->Id() : 0;
    // Cuts the five characters of "turn " that start the query's answer, as the key already names
    // the value.
    dump["turn"] = ScriptLines::Turn(model).substr(5);
    auto& players = dump["players"] = nlohmann::ordered_json::array();
    for (const auto& player : model.Players()) {
        auto seat = player->Seat();
        players.push_back({{"id", player->Id()},
                           {"name", player->DisplayName()},
                           {"online", player->IsOnline()},
                           {"master", player->IsMaster()},
                           {"seat", seat ? static_cast<int32_t>(seat->Color()) : 0}});
    }
    auto& seats = dump["seats"] = nlohmann::ordered_json::array();
    for (const auto& seat : model.Seats()) {
        std::vector<int32_t> hand;
        for (const auto& element : seat->Elements()) hand.push_back(element->Id());
        auto player = seat->Player();
        nlohmann::ordered_json entry = {{"color", static_cast<int32_t>(seat->Color())}, {"player", player ? player->Id() : 0}, {"hand", hand}};
        // The text status the seat's slot shows, as its player typed or chose it.
        if (const auto& statuses = seat->UserTextStatus(); statuses && statuses->Current()) entry["status"] = statuses->Current()->Text;
        seats.push_back(std::move(entry));
    }
    // Which seat's hand holds each element.
    std::map<int32_t, int32_t> inHand;
    // Collected ahead, so each element below needs one look-up; one in no hand gets no "hand" key.
    for (const auto& seat : model.Seats())
        for (const auto& element : seat->Elements()) inHand[element->Id()] = static_cast<int32_t>(seat->Color());
    auto scene = _context ? _context->Injections().TryGet<IGameScene>() : nullptr;
    IGameElements* registry = scene ? scene->Elements() : nullptr;
    auto& elements = dump["elements"] = nlohmann::ordered_json::array();
    // Each entry has "id", "selected" and "scene"; the other keys appear only where the element
    // has such a value, so a reader must allow for their absence.
    model.ForEachElement([&](const std::shared_ptr<Element>& element) {
        auto state = element->State();
        nlohmann::ordered_json entry = {{"id", element->Id()}};
        if (const auto& manifest = element->Manifest()) entry["kind"] = EnumName(manifest->ElementType);
        if (state) {
            entry["pos"] = Triple(state->Position().X, state->Position().Y, state->Position().Z);
            entry["rot"] = Triple(state->Rotation().X, state->Rotation().Y, state->Rotation().Z);
            entry["face"] = state->BottomFace();
            if (state->DeckId()) entry["deck"] = *state->DeckId();
        }
        if (element->SelectedBy()) entry["selectedBy"] = *element->SelectedBy();
        if (element->ControlledBy()) entry["controlledBy"] = *element->ControlledBy();
        if (auto* container = dynamic_cast<IContainer*>(element.get())) entry["members"] = container->Elements();
        if (auto counter = std::dynamic_pointer_cast<Counter>(element)) entry["value"] = counter->CounterState()->CounterValue();
        entry["selected"] = element->IsSelected();
        if (auto hand = inHand.find(element->Id()); hand != inHand.end()) entry["hand"] = hand->second;
        entry["scene"] = SceneState(registry ? registry->GetById(element->Id()) : nullptr);
        elements.push_back(std::move(entry));
    });
    dump["windows"] = OpenWindows();
    // The local hand's row: each picture's element and scene path, where a script presses to
    // drag it out.
    auto& row = dump["handRow"] = nlohmann::ordered_json::array();
    // The row stays an empty array without a windows manager, an open hand panel or a panel view
    // in it.
    if (auto manager = _context ? _context->Injections().TryGet<IWindowsManager>() : nullptr)
        for (const auto& window : manager->GetOpened(GUIElements::MobileHandPanel))
            if (auto panel = window->GetComponentInChildren<HandPanelView>())
                for (const auto& picture : panel->Elements) {
                    auto* object = picture ? picture->GetGameObject() : nullptr;
                    if (!object || !picture->GameElement) continue;
                    row.push_back({{"id", picture->GameElement->Id()}, {"path", ScenePath(*object)}});
                }
    const auto& pointer = PointerEventSystem::Instance();
    GameObject* over = pointer.HoveredObject();
    dump["pointer"] = {{"at", {Rounded(pointer.LastEventPosition().x), Rounded(pointer.LastEventPosition().y)}},
                       {"over", over ? over->Name() : ""}};
    // Unlike ScreenOf, this does not ask whether the camera is enabled; without a main camera the
    // key is missing.
    if (Camera* camera = Camera::Main()) {
        const auto& t = camera->GetTransform();
        const Vec3 p = t.Position(), r = t.EulerAngles();
        dump["camera"] = {{"pos", Triple(p.x, p.y, p.z)}, {"rot", Triple(r.x, r.y, r.z)}};
    }
    return dump.dump();
}

}  // namespace cv
