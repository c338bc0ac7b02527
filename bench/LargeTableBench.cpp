// A table of 2,000 elements, whole (LargeTable.h), each figure beside a bare baseline of the
// same run that does the same work:
// - the frame (pumps, fixed update and the physics step, update, late update, render, GUI
//   pass) on the null and the GL back end, beside the idle frame of the same loop, back end,
//   camera and model with no scene built;
// - the render step on the null back end and the physics step beside the same idle frame;
// - the render step on GL beside a bare GL loop drawing the same meshes under the same
//   matrices with one shader, both waiting for the driver to finish;
// - the physics step on the Bullet back end beside bare Bullet stepping the same bodies
//   (LargeTableBullet.h);
// - the scene's clear beside its build, and its build beside the model's build of the same
//   table (BM_TableBuild/2000 in TableBuildBench.cpp);
// - picking, one resting mouse through the pointer-event system (which asks the broadphase
//   once a frame), beside a bare Bullet ray cast of the same ray;
// - the frame of 2,000 behaviours that each override one phase, beside a bare loop making
//   the same virtual calls of each behaviour.
// The GL benchmarks run on Mesa's software GL in an offscreen SDL window, as tests/gl does;
// without a context they skip with the reason.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LargeTable.h"
#include "LargeTableBullet.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using cv::bench::LargeTable;

constexpr float Frame = 1.0f / 60;
constexpr int32_t Width = 640, Height = 360;

// One physics step a frame, so the frame's figure holds exactly one.
void OneStepAFrame() { cv::Runtime::Instance().SetFixedDeltaTime(Frame); }

// The offscreen window and the GL back end, as tests/gl makes them; the environment of the
// GL tests unless the caller set it otherwise.
struct GlContext {
    std::unique_ptr<cv::Sdl2Window> Window;
    std::unique_ptr<cv::GlRenderBackend> Backend;
    std::string Error;

    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
        Window = cv::Sdl2Window::Open({"cv_bench", Width, Height, true}, &Error);
        if (Window) Backend = cv::GlRenderBackend::Create(&Error);
        if (Backend) cv::Renderer::SetBackend(Backend.get());
    }
    ~GlContext() {
        cv::Renderer::SetBackend(nullptr);
        Backend.reset();
        Window.reset();
    }
    // False, the benchmark told why, when there is no context.
    bool Ready(benchmark::State& state) {
        if (Backend) return true;
        state.SkipWithError(("no OpenGL 3.3 context: " + Error).c_str());
        return false;
    }
};

void Frames(benchmark::State& state, bool build) {
    // The null back end, hooked into the frame's render step as the client's start does it
    // (until a back end is set, the frame renders nothing).
    cv::Renderer::SetBackend(nullptr);
    OneStepAFrame();
    LargeTable table(build);
    for (int i = 0; i < 10; ++i) cv::Runtime::Instance().Advance(Frame);
    for (auto _ : state) cv::Runtime::Instance().Advance(Frame);
    state.counters["scene elements"] = static_cast<double>(table.SceneElements());
}

void BM_LargeTableFrameNull(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    Frames(state, true);
}
BENCHMARK(BM_LargeTableFrameNull)->Unit(benchmark::kMillisecond);

void BM_LargeTableIdleFrameNull(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    Frames(state, false);
}
BENCHMARK(BM_LargeTableIdleFrameNull)->Unit(benchmark::kMillisecond);

// The render step alone (every camera drawn) on the null back end, which keeps the views as
// data: what building the views of the table costs.
void BM_LargeTableRenderNull(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    cv::Renderer::SetBackend(nullptr);
    LargeTable table;
    cv::Renderer::RenderFrame();
    for (auto _ : state) cv::Renderer::RenderFrame();
}
BENCHMARK(BM_LargeTableRenderNull)->Unit(benchmark::kMillisecond);

// The GL frames wait for the driver at the end of each, so the figure holds the drawing and
// not only its queueing; they are timed by the clock, as the software driver draws on
// threads of its own.
void GlFrames(benchmark::State& state, bool build) {
    GlContext gl;
    if (!gl.Ready(state)) return;
    OneStepAFrame();
    LargeTable table(build);
    for (int i = 0; i < 10; ++i) cv::Runtime::Instance().Advance(Frame);
    for (auto _ : state) {
        cv::Runtime::Instance().Advance(Frame);
        glFinish();
    }
    state.counters["scene elements"] = static_cast<double>(table.SceneElements());
}

void BM_LargeTableFrameGl(benchmark::State& state) { GlFrames(state, true); }
BENCHMARK(BM_LargeTableFrameGl)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LargeTableIdleFrameGl(benchmark::State& state) { GlFrames(state, false); }
BENCHMARK(BM_LargeTableIdleFrameGl)->UseRealTime()->Unit(benchmark::kMillisecond);

// The render step alone (every camera drawn) on GL.
void BM_LargeTableRenderGl(benchmark::State& state) {
    GlContext gl;
    if (!gl.Ready(state)) return;
    LargeTable table;
    cv::Renderer::RenderFrame();
    glFinish();
    for (auto _ : state) {
        cv::Renderer::RenderFrame();
        glFinish();
    }
}
BENCHMARK(BM_LargeTableRenderGl)->UseRealTime()->Unit(benchmark::kMillisecond);

// The bare loop: the view's meshes uploaded once, then each frame the screen cleared and
// every item drawn with one program of a position and a colour, under the view's matrices.
constexpr const char* BareVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
void main() { gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* BareFragment = R"(#version 330 core
out vec4 oColor;
void main() { oColor = vec4(1.0, 0.5, 0.25, 1.0); }
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_BareGlDraw(benchmark::State& state) {
    GlContext gl;
    if (!gl.Ready(state)) return;
    LargeTable table;
    cv::RenderView view;
    cv::Renderer::BuildView(table.MainCamera(), view);

    GLuint program = glCreateProgram();
    GLuint vertex = Compile(GL_VERTEX_SHADER, BareVertex), fragment = Compile(GL_FRAGMENT_SHADER, BareFragment);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        state.SkipWithError("the bare program did not link");
        return;
    }
    struct Buffers {
        GLuint Vao = 0, Vertices = 0, Indices = 0;
        GLsizei Count = 0;
    };
    std::unordered_map<const cv::Mesh*, Buffers> meshes;
    for (const auto& item : view.Items) {
        auto [it, added] = meshes.try_emplace(item.Mesh.get());
        if (!added) continue;
        Buffers& b = it->second;
        glGenVertexArrays(1, &b.Vao);
        glBindVertexArray(b.Vao);
        glGenBuffers(1, &b.Vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.Vertices);
        const auto& vertices = item.Mesh->Vertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(cv::Vec3)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(cv::Vec3), nullptr);
        glGenBuffers(1, &b.Indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.Indices);
        const auto& triangles = item.Mesh->Triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int32_t)),
                     triangles.data(), GL_STATIC_DRAW);
        b.Count = static_cast<GLsizei>(triangles.size());
    }
    const GLint model = glGetUniformLocation(program, "uModel");
    const GLint worldToCamera = glGetUniformLocation(program, "uView");
    const GLint projection = glGetUniformLocation(program, "uProjection");
    auto draw = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Width, Height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glUseProgram(program);
        glUniformMatrix4fv(worldToCamera, 1, GL_FALSE, &view.WorldToCamera[0][0]);
        glUniformMatrix4fv(projection, 1, GL_FALSE, &view.Projection[0][0]);
        for (const auto& item : view.Items) {
            const Buffers& b = meshes[item.Mesh.get()];
            glUniformMatrix4fv(model, 1, GL_FALSE, &item.LocalToWorld[0][0]);
            glBindVertexArray(b.Vao);
            glDrawElements(GL_TRIANGLES, b.Count, GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    };
    draw();
    for (auto _ : state) draw();
    state.counters["draws"] = static_cast<double>(view.Items.size());
    for (auto& [mesh, b] : meshes) {
        glDeleteVertexArrays(1, &b.Vao);
        glDeleteBuffers(1, &b.Vertices);
        glDeleteBuffers(1, &b.Indices);
    }
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}
BENCHMARK(BM_BareGlDraw)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LargeTablePhysicsStep(benchmark::State& state) {
    LargeTable table;
    for (int i = 0; i < cv::bench::LargeTableBullet::SettleSteps; ++i) cv::Physics::Step(Frame);
    for (auto _ : state) cv::Physics::Step(Frame);
    state.counters["bodies"] = static_cast<double>(cv::Physics::Bodies().size());
    state.counters["colliders"] = static_cast<double>(cv::Physics::Colliders().size());
}
BENCHMARK(BM_LargeTablePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_LargeTableBareBulletStep(benchmark::State& state) {
    LargeTable table;
    cv::bench::LargeTableBullet bare;
    for (int i = 0; i < cv::bench::LargeTableBullet::SettleSteps; ++i) bare.Step(Frame);
    for (auto _ : state) bare.Step(Frame);
    state.counters["bodies"] = static_cast<double>(bare.Bodies());
    state.counters["shapes"] = static_cast<double>(bare.Shapes());
    state.counters["not mirrored"] = static_cast<double>(bare.Skipped());
    state.counters["shapeless"] = static_cast<double>(bare.Shapeless());
}
BENCHMARK(BM_LargeTableBareBulletStep)->Unit(benchmark::kMicrosecond);

// Build and clear in turn, one of them timed, the other untimed.
void BuildAndClear(benchmark::State& state, bool timeBuild) {
    LargeTable table(false);
    for (auto _ : state) {
        if (!timeBuild) state.PauseTiming();
        table.BuildScene();
        if (timeBuild) state.PauseTiming();
        else state.ResumeTiming();
        table.ClearScene();
        if (timeBuild) state.ResumeTiming();
    }
}

void BM_LargeTableSceneBuild(benchmark::State& state) { BuildAndClear(state, true); }
BENCHMARK(BM_LargeTableSceneBuild)->Unit(benchmark::kMillisecond);

void BM_LargeTableSceneClear(benchmark::State& state) { BuildAndClear(state, false); }
BENCHMARK(BM_LargeTableSceneClear)->Unit(benchmark::kMillisecond);

// The pointer-event system's frame with the mouse resting over the middle of the table: the
// hover asks the back end what lies under it, once for the frame.
void BM_LargeTablePick(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    LargeTable table;
    auto input = std::make_unique<cv::ScriptedInput>();
    input->MoveMouse(table.TableMiddleOnScreen());
    cv::Runtime::Instance().Advance(Frame);
    auto& pointer = cv::PointerEventSystem::Instance();
    pointer.SetEventMask(cv::Physics::AllLayers);
    pointer.Process();
    if (pointer.LastRaycastHit().Layer < 0) {
        state.SkipWithError("the mouse is over nothing");
        return;
    }
    for (auto _ : state) pointer.Process();
    pointer.Reset();
}
BENCHMARK(BM_LargeTablePick);

// The physics layer's part of it: the same ray through Physics::Pick.
void BM_LargeTablePhysicsPick(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    LargeTable table;
    const cv::Ray ray = table.MainCamera().ScreenPointToRay(table.TableMiddleOnScreen());
    // The back end takes the colliders in on the first step.
    cv::Physics::Step(Frame);
    cv::RaycastHit hit;
    if (!cv::Physics::Pick(ray, hit, table.MainCamera().FarClipPlane())) {
        state.SkipWithError("the ray meets nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(cv::Physics::Pick(ray, hit, table.MainCamera().FarClipPlane()));
}
BENCHMARK(BM_LargeTablePhysicsPick);

void BM_BareRayCast(benchmark::State& state) {
    cv::Screen::SetSize(Width, Height);
    LargeTable table;
    cv::bench::LargeTableBullet bare;
    const cv::Ray ray = table.MainCamera().ScreenPointToRay(table.TableMiddleOnScreen());
    if (!bare.RayHits(ray, table.MainCamera().FarClipPlane())) {
        state.SkipWithError("the ray meets nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bare.RayHits(ray, table.MainCamera().FarClipPlane()));
}
BENCHMARK(BM_BareRayCast);

// The per-behaviour cost of the phases' virtual calls: a frame of 2,000 objects, each with one
// behaviour whose override of one phase counts and whose others are empty, beside a bare loop
// making the calls the frame makes of each behaviour: the start check and the four phase
// calls through a base pointer, one walk of the list each (the frame walks every behaviour in
// every phase, overridden or not).
int64_t Calls = 0;
enum Phase { FixedUpdatePhase, UpdatePhase, LateUpdatePhase, GuiPhase };

template <Phase P>
class Counting : public cv::Behaviour {
protected:
    void FixedUpdate() override {
        if constexpr (P == FixedUpdatePhase) ++Calls;
    }
    void Update() override {
        if constexpr (P == UpdatePhase) ++Calls;
    }
    void LateUpdate() override {
        if constexpr (P == LateUpdatePhase) ++Calls;
    }
    void OnGUI() override {
        if constexpr (P == GuiPhase) ++Calls;
    }
};

template <Phase P>
void BM_PhaseCalls(benchmark::State& state) {
    OneStepAFrame();
    std::vector<std::shared_ptr<cv::GameObject>> objects;
    for (int64_t i = 0; i < LargeTable::Elements; ++i) {
        objects.push_back(cv::GameObject::Create("element"));
        objects.back()->AddComponent<Counting<P>>();
    }
    cv::Runtime::Instance().Advance(Frame);
    Calls = 0;
    for (auto _ : state) cv::Runtime::Instance().Advance(Frame);
    state.counters["calls/iter"] = static_cast<double>(Calls) / static_cast<double>(state.iterations());
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) cv::Scene::Current().DestroyImmediate(it->get());
    cv::Runtime::Instance().Advance(0);
}
BENCHMARK(BM_PhaseCalls<FixedUpdatePhase>)->Name("BM_PhaseCalls/FixedUpdate");
BENCHMARK(BM_PhaseCalls<UpdatePhase>)->Name("BM_PhaseCalls/Update");
BENCHMARK(BM_PhaseCalls<LateUpdatePhase>)->Name("BM_PhaseCalls/LateUpdate");
BENCHMARK(BM_PhaseCalls<GuiPhase>)->Name("BM_PhaseCalls/OnGUI");

struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() { ++Calls; }
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    bool Started = false;
};

void BM_BarePhaseCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBehaviour>> made;
    std::vector<BareBehaviour*> behaviours;
    for (int64_t i = 0; i < LargeTable::Elements; ++i) {
        made.push_back(std::make_unique<BareBehaviour>());
        behaviours.push_back(made.back().get());
    }
    for (auto _ : state) {
        for (BareBehaviour* b : behaviours)
            if (!b->Started) {
                b->Started = true;
                b->Start();
            }
        for (BareBehaviour* b : behaviours) b->FixedUpdate();
        for (BareBehaviour* b : behaviours) b->Update();
        for (BareBehaviour* b : behaviours) b->LateUpdate();
        for (BareBehaviour* b : behaviours) b->OnGUI();
        benchmark::DoNotOptimize(Calls);
    }
}
BENCHMARK(BM_BarePhaseCalls);

}  // namespace
