// The client's application entry: builds the entry objects of the start scene (the
// composition root's entry point and, through the binding tables, the mobile shell and the
// interface's windows) and runs the engine's frame loop until the application quits, a
// signal or the window asks it to, or the given number of frames has run. The engine's log
// goes to the console (standard error).
//
//   corvana [--headless] [--frames N] [--screenshot FILE] [--api URL] [--content URL] [--table ID]
//           [--players N] [--room HOST:PORT] [--data DIR] [--resources DIR] [--quiet | --debug]
//           [--online [--name NAME]] [--script FILE]
//
// Unless headless it opens its window and draws with OpenGL 3.3 (the scene's cameras, then
// the overlay); when the window or its context cannot be made it says why and runs headless
// on the null render back end and input. --screenshot writes a PNG of the window once the
// scene has loaded; the client exits 1 when it asked for one and none was written. The
// built-in resources and the streaming assets are found beside the executable.
// --script runs the script FILE ("-": standard input) in the frame loop with scripted input
// (ClientScript.h has its commands): standard output then carries its answers and events
// alone, and the client quits at its "quit" or its end. Headless, the screen is 1280 x 720,
// the window's default size. --online opens the start table at the web service and joins its
// room, as a guest signed in under NAME ("Guest" by default); without it the table is a
// hot-seat game.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "app/startup/StartupCamera.h"
#include "app/EntryPoint.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/ParseUnsigned.h"
#include "client/ClientScriptRunner.h"
#include "client/LoadScreenshot.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentFolders.h"
#include "engine/input/Input.h"
#include "engine/input/Sdl2Input.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/TextLayout.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/Main.h"
#include "mobile/MobileShell.h"
#include "model/Config.h"
#include "platform/http/HttpClient.h"
#include "game/GameBindings.h"
#include "scene/SceneBindings.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

struct Options {
    bool Headless = false;
    std::optional<int64_t> Frames;
    std::string Screenshot;
    std::string Api;
    std::string Content;
    std::optional<int64_t> Table;
    int32_t Players = 2;
    std::string Room;
    std::string Data;
    std::string Script;
    // Beside the executable by default, as the build lays it out.
    std::string Resources = cv::ContentFolders::ApplicationFolder() + "/Resources";
    bool Quiet = false;
    bool Debug = false;
    bool Online = false;
    std::string Name = "Guest";
};

void Usage() {
    std::cerr << "usage: corvana [--headless] [--frames N] [--screenshot FILE] [--api URL] [--content URL] [--table ID]\n"
                 "               [--players N] [--room HOST:PORT] [--data DIR] [--resources DIR] [--quiet | --debug]\n"
                 "               [--online [--name NAME]] [--script FILE]\n";
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto number = [&]() -> std::optional<int64_t> {
            auto text = value();
            if (!text) return std::nullopt;
            unsigned long parsed = 0;
            if (!cv::ParseUnsigned(text->c_str(), 0x7fffffffUL, parsed)) return std::nullopt;
            return static_cast<int64_t>(parsed);
        };
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--quiet") {
            options.Quiet = true;
        } else if (arg == "--debug") {
            options.Debug = true;
        } else if (arg == "--online") {
            options.Online = true;
        } else if (arg == "--frames" || arg == "--table" || arg == "--players") {
            auto n = number();
            if (!n) return std::nullopt;
            if (arg == "--frames") options.Frames = *n;
            else if (arg == "--table") options.Table = *n;
            else options.Players = static_cast<int32_t>(*n);
        } else if (arg == "--api" || arg == "--content" || arg == "--room" || arg == "--data" || arg == "--resources" ||
                   arg == "--screenshot" || arg == "--name" || arg == "--script") {
            auto text = value();
            if (!text || text->empty()) return std::nullopt;
            if (arg == "--api") options.Api = *text;
            else if (arg == "--screenshot") options.Screenshot = *text;
            else if (arg == "--content") options.Content = *text;
            else if (arg == "--room") options.Room = *text;
            else if (arg == "--data") options.Data = *text;
            else if (arg == "--name") options.Name = *text;
            else if (arg == "--script") options.Script = *text;
            else options.Resources = *text;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Standard output carries the script's protocol alone: what the client's layers print goes
// to standard error with their log. The protocol's stream, or none (and why).
std::FILE* ProtocolStream() {
    const int protocol = dup(STDOUT_FILENO);
    if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return nullptr;
    return fdopen(protocol, "w");
}

std::string DefaultDataFolder() {
    if (const char* home = std::getenv("HOME")) return std::string(home) + "/.local/share/corvana";
    return (std::filesystem::temp_directory_path() / "corvana").string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace cv;
    auto options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::FILE* protocol = nullptr;
    if (!options->Script.empty() && !(protocol = ProtocolStream())) {
        std::perror("corvana: no protocol stream for the script");
        return 1;
    }

    const std::string data = options->Data.empty() ? DefaultDataFolder() : options->Data;
    std::error_code error;
    std::filesystem::create_directories(data, error);
    ContentFolders::SetPersistentDataPath(data);
    if (!options->Api.empty()) Main::ApiUrl = options->Api;
    if (!options->Room.empty()) Config::Instance().SetPhotonAddress(options->Room);

    std::optional<Main::StartTable> startTable;
    if (options->Table) startTable = Main::StartTable{*options->Table, options->Players, options->Content};
    else if (!options->Content.empty()) startTable = Main::StartTable{0, options->Players, options->Content};
    if (startTable && startTable->ContentId == 0) startTable.reset();
    if (startTable) {
        startTable->Online = options->Online;
        startTable->GuestName = options->Name;
    }
    // Before any template is read: content may name the engine's kinds.
    ComponentKinds::RegisterEngineKinds();
    // Labels that follow their text's size measure it with the client's font, windowed or not.
    TextLayout::InstallLabelMeasure();
    MobileShell::Provide(startTable);
    SceneBindings::Provide();
    GameBindings::Provide();
    UiBindings::Provide();
    // The table's bodies fall, rest and touch on Bullet (the back end leaves on destruction).
    BulletPhysicsBackend physics;
    Physics::SetBackend(&physics);

    AppEnvironment environment;
    environment.Resources = BuiltInTexts(options->Resources);
    environment.DataFolder = data;
    environment.Verbose = !options->Quiet;
    environment.Debug = options->Debug;

    // The window first, so the screen has its size before anything is laid out.
    std::unique_ptr<Sdl2Window> window;
    std::unique_ptr<GlRenderBackend> gl;
    Sdl2Input windowInput;
    if (!options->Headless) {
        std::string why;
        window = Sdl2Window::Open({}, &why);
        if (window) gl = GlRenderBackend::Create(&why);
        if (gl) {
            std::cerr << "corvana: window open, " << window->ContextName() << "\n";
        } else {
            window.reset();
            std::cerr << "corvana: no window (" << why << "); running headless\n";
        }
    }
    if (!window && protocol) Screen::SetSize(Sdl2Window::Options{}.Width, Sdl2Window::Options{}.Height);
    Renderer::SetBackend(gl.get());
    // A script's input replaces the window's.
    std::unique_ptr<ClientScriptRunner> script;
    if (protocol) {
        std::string why;
        script = ClientScriptRunner::Open(options->Script, protocol, &why);
        if (!script) {
            std::cerr << "corvana: " << why << "\n";
            Renderer::SetBackend(nullptr);
            return 2;
        }
    } else if (window) {
        Input::Instance().SetBackend(&windowInput);
    }
    if (gl) OverlayDrawList::Install();
    std::unique_ptr<LoadScreenshot> screenshot;
    if (!options->Screenshot.empty()) {
        if (gl) screenshot = std::make_unique<LoadScreenshot>(options->Screenshot);
        else std::cerr << "corvana: no screenshot without a window\n";
    }

    // The start scene: the overlay's roots with their window containers, then the entry.
    auto overlay = OverlayScene::Build();
    auto root = GameObject::Create("AppContext");
    StartupCamera::AddTo(*root);
    auto entry = root->AddComponent<EntryPoint>(environment);
    auto& runtime = Runtime::Instance();
    runtime.Add(FrameSlot::NetworkPump, [](float) { HttpClient::Instance().Pump(); });
    int64_t frame = 0;
    bool started = false;
    while (!g_quit && !runtime.IsQuitting() && !windowInput.QuitRequested() && !(script && script->Finished()) &&
           (!options->Frames || frame < *options->Frames)) {
        const auto frameStart = std::chrono::steady_clock::now();
        runtime.Tick();
        ++frame;
        if (!started) {
            started = true;
            if (!entry->Context()) {
                std::cerr << "corvana: the application could not start\n";
                Scene::Current().DestroyImmediate(root.get());
                script.reset();
                Input::Instance().SetBackend(nullptr);
                Renderer::SetBackend(nullptr);
                return 1;
            }
        }
        if (script) script->Frame(entry->Context());
        if (screenshot && screenshot->GetState() == LoadScreenshot::State::Waiting)
            screenshot->Watch(entry->Context()->Injections().TryGet<SceneLoadedSignal>());
        // What is left of the frame's time is spent waiting for the network; a window that
        // waits for the display's refresh in its swap has used it up already.
        const int32_t rate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : 60;
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - frameStart);
        const int64_t left = 1000 / rate - spent.count();
        if (left > 0) HttpClient::Instance().Wait(static_cast<int>(left));
    }
    if (auto* context = entry->Context())
        if (auto quit = context->Injections().TryGet<ApplicationQuitSignal>()) quit->Dispatch();
    runtime.Quit();
    Scene::Current().DestroyImmediate(root.get());
    script.reset();
    // The GL objects go while the window's context still stands.
    Input::Instance().SetBackend(nullptr);
    Renderer::SetBackend(nullptr);
    gl.reset();
    window.reset();
    std::cerr << "corvana: quit after " << frame << " frames\n";
    if (!options->Screenshot.empty() && (!screenshot || screenshot->GetState() != LoadScreenshot::State::Written)) {
        std::cerr << "corvana: no screenshot written to " << options->Screenshot
                  << (screenshot && screenshot->GetState() == LoadScreenshot::State::Waiting ? " (the scene did not load)" : "")
                  << "\n";
        return 1;
    }
    return 0;
}
