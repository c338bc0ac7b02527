#pragma once
// Runs the client's script (see ClientScript.h) inside the application's frame loop: after
// each frame it reads what has come of the script without blocking (a file, or standard input
// for "-"), runs its commands in order and answers each with one line on the protocol
// stream, or "error COMMAND REASON". Pointer and key commands go to the scripted input back
// end, which it installs; a command's answer comes once the frames have taken its input.
// Waits keep the frames running and end by their time, counted on the wall clock. Model
// events print as "event NAME DETAIL" while it runs. The script ends with "quit" or the end of
// its input. Main thread only.
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ClientScript.h"
#include "engine/input/ScriptedInput.h"

namespace cv {

class AppContext;
class GameObject;
class ModelEventPrinter;

class ClientScriptRunner {
public:
    // `input` is read and closed at the end; `output` takes the protocol lines.
    ClientScriptRunner(int input, std::FILE* output);
    ~ClientScriptRunner();
    ClientScriptRunner(const ClientScriptRunner&) = delete;
    ClientScriptRunner& operator=(const ClientScriptRunner&) = delete;

    // Standard input for "-"; none (and why) when the file cannot be opened.
    static std::unique_ptr<ClientScriptRunner> Open(const std::string& path, std::FILE* output, std::string* error);

    // After each frame of the application, with its context (none before it stands): the
    // window queries read its window manager.
    void Frame(AppContext* context);
    // The script said "quit" or its input ended with every command answered.
    bool Finished() const { return _quit || (_inputEnded && _lines.empty() && !_busy); }

private:
    struct Seen {
        std::string Name;
        std::string Line;
    };
    void ReadInput();
    // True while the current command still waits.
    bool StillBusy();
    void Run(const ClientScript::Command& command);
    void RunInput(const ClientScript::Command& command);
    // Queues one frame's input of the busy command.
    void Step(std::function<void(ScriptedInput&)> step) { _steps.push_back(std::move(step)); }
    std::string Query(const ClientScript::Command& command);
    void Say(const std::string& line);

    // The screen point of a table point through the scene's camera; throws when it has none
    // or the point is off the screen.
    static Vec2 ScreenOf(const Vec3& table);
    // The screen point of the centre of the overlay object at `path`, which must lie on the
    // screen; a press there (`pressed`) must also reach the object, not a widget over it.
    static Vec2 CentreOf(const std::string& path, bool pressed);
    static std::string ScenePath(const GameObject& object);
    std::vector<std::string> OpenWindows() const;
    std::string Dump() const;

    int _input;
    std::FILE* _output;
    AppContext* _context = nullptr;
    ScriptedInput _scripted;
    std::shared_ptr<ModelEventPrinter> _printer;
    std::string _pending;
    std::deque<std::string> _lines;
    bool _inputEnded = false;
    bool _quit = false;

    // The command that still waits: for its input to be taken or for its wait to end.
    std::optional<ClientScript::Command> _busy;
    std::string _answer;
    std::chrono::steady_clock::time_point _deadline;
    int32_t _framesLeft = 0;
    // The busy command's input still to come, one frame's worth each.
    std::deque<std::function<void(ScriptedInput&)>> _steps;
    // The events since the last command that was no wait began: what a wait may find.
    std::vector<Seen> _events;
};

}  // namespace cv
