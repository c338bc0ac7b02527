// The large table, whole (LargeTable.h), each figure beside a bare baseline of the same run
// that does the same work:
// - the frame (pumps, fixed update and the physics step, update, late update, render, GUI
//   pass) on the null back end at 500, 2,000 and 8,000 elements (one density), beside the
//   idle frame of the same loop, back end, camera and model with no scene built, so the
//   frame's cost per element is told at each size; on GL at 2,000;
// - the render step on the null back end and the physics step beside the same idle frame;
// - the render step on GL beside a bare GL loop drawing the same items with the same
//   shading (one lit program of a texture, normals and UVs, the items' textures and colours
//   set as they change, grouped by texture as a hand-written loop would), both waiting for
//   the driver to finish;
// - the physics step on the Bullet back end, resting and with one card lifted and put back
//   each step, beside bare Bullet stepping the same bodies (LargeTableBullet.h) the same way;
// - the scene's clear at each size (newest first and oldest first) beside its build, and its
//   build beside the model's build of the same table (BM_TableBuild/2000 in
//   TableBuildBench.cpp);
// - picking, one resting mouse through the pointer-event system (which asks the broadphase
//   once a frame), beside a bare Bullet ray cast of the same ray;
// - the frame of 2,000 behaviours that each override one phase, beside a bare loop making
//   the same virtual calls of behaviours the compiler cannot see into (BarePhaseCalls.h).
// The GL benchmarks run on Mesa's software GL in an offscreen SDL window, as tests/gl does;
// without a context they skip with the reason.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "BarePhaseCalls.h"
#include "LargeTable.h"
#include "LargeTableBullet.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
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

// The sizes of the table whose frame, build and clear are measured, at one density.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(500)->Arg(2000)->Arg(8000); }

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
    cv::Screen::SetSize(Width, Height);
    OneStepAFrame();
    LargeTable table(build, state.range(0));
    for (int i = 0; i < 10; ++i) cv::Runtime::Instance().Advance(Frame);
    cv::bench::AllocationScope scope;
    for (auto _ : state) cv::Runtime::Instance().Advance(Frame);
    cv::bench::ReportAllocations(state, scope);
    state.counters["scene elements"] = static_cast<double>(table.SceneElements());
}

void BM_LargeTableFrameNull(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_LargeTableFrameNull)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_LargeTableIdleFrameNull(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_LargeTableIdleFrameNull)->Apply(Sizes)->Unit(benchmark::kMillisecond);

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

// The bare loop: the view's meshes and textures uploaded once, then each frame the screen
// cleared and every item drawn with one lit program that samples its texture, lights its
// normal by the ambient and the view's lights and fogs it, as the client's lit program does.
constexpr const char* BareVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 view = uView * uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uMainST.xy + uMainST.zw;
    vDepth = abs(view.z);
    gl_Position = uProjection * view;
}
)";
constexpr const char* BareFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) light += max(dot(n, -uLightDirection[i]), 0.0) * uLightColor[i];
    float f = clamp((uFog.z - vDepth) / max(uFog.z - uFog.y, 1e-6), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor.rgb, albedo.rgb * light, f), albedo.a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct BareMesh {
    GLuint Vao = 0, Vertices = 0, Indices = 0;
    GLsizei Count = 0;
};

BareMesh Upload(const cv::Mesh& mesh) {
    struct Vertex {
        cv::Vec3 Position, Normal;
        cv::Vec2 Uv;
    };
    std::vector<Vertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.Vertices()[i], mesh.Normals().empty() ? cv::Vec3(0, 1, 0) : mesh.Normals()[i],
                       mesh.UV().empty() ? cv::Vec2(0) : mesh.UV()[i]};
    BareMesh b;
    glGenVertexArrays(1, &b.Vao);
    glBindVertexArray(b.Vao);
    glGenBuffers(1, &b.Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, Uv)));
    glGenBuffers(1, &b.Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.Indices);
    const auto& triangles = mesh.Triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int32_t)), triangles.data(),
                 GL_STATIC_DRAW);
    b.Count = static_cast<GLsizei>(triangles.size());
    glBindVertexArray(0);
    return b;
}

GLuint Upload(const cv::Texture2D& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture.Channels() == 4;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, texture.Width(), texture.Height(), 0, alpha ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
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
    // Each item's mesh, texture and material values, grouped by texture in the view's order.
    struct Draw {
        const BareMesh* Mesh;
        GLuint Texture;
        cv::Vec4 Color, ST;
        cv::Mat4 Model;
        glm::mat3 Normal;
    };
    std::unordered_map<const cv::Mesh*, BareMesh> meshes;
    std::map<const cv::Texture2D*, GLuint> textures;
    GLuint white = 0;
    {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    std::vector<Draw> draws;
    for (const auto& item : view.Items) {
        if (item.Material->GetShader().Program() == cv::ShaderProgram::Skybox) continue;
        auto [it, added] = meshes.try_emplace(item.Mesh.get());
        if (added) it->second = Upload(*item.Mesh);
        GLuint texture = white;
        if (auto picture = item.Material->MainTexture(); picture && picture->Width() > 0 && picture->Height() > 0) {
            auto [slot, fresh] = textures.try_emplace(picture.get());
            if (fresh) slot->second = Upload(*picture);
            texture = slot->second;
        }
        const cv::Vec2 scale = item.Material->GetTextureScale(cv::Material::MainTextureProperty);
        const cv::Vec2 offset = item.Material->GetTextureOffset(cv::Material::MainTextureProperty);
        draws.push_back({&it->second, texture, item.Material->Color(), cv::Vec4(scale, offset), item.LocalToWorld,
                         glm::transpose(glm::inverse(glm::mat3(item.LocalToWorld)))});
    }
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.Texture < b.Texture; });
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    const GLint model = at("uModel"), normal = at("uNormalMatrix"), color = at("uColor"), st = at("uMainST");
    std::vector<cv::Vec3> lightDirections(4), lightColors(4);
    const size_t lights = std::min<size_t>(view.Lights.size(), 4);
    for (size_t i = 0; i < lights; ++i) {
        lightDirections[i] = view.Lights[i].Direction;
        lightColors[i] = cv::Vec3(view.Lights[i].Color) * view.Lights[i].Intensity;
    }
    const auto& settings = view.Settings;
    const cv::Vec3 ambient = cv::Vec3(settings.AmbientSkyColor) * settings.AmbientIntensity;
    auto draw = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Width, Height);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glUseProgram(program);
        glUniformMatrix4fv(at("uView"), 1, GL_FALSE, &view.WorldToCamera[0][0]);
        glUniformMatrix4fv(at("uProjection"), 1, GL_FALSE, &view.Projection[0][0]);
        glUniform1i(at("uMainTex"), 0);
        glUniform3fv(at("uAmbient"), 1, &ambient[0]);
        glUniform1i(at("uLightCount"), static_cast<GLint>(lights));
        glUniform3fv(at("uLightDirection"), 4, &lightDirections[0][0]);
        glUniform3fv(at("uLightColor"), 4, &lightColors[0][0]);
        glUniform4f(at("uFogColor"), settings.FogColor.r, settings.FogColor.g, settings.FogColor.b, settings.FogColor.a);
        glUniform3f(at("uFog"), settings.FogDensity, settings.FogStartDistance, settings.FogEndDistance);
        glActiveTexture(GL_TEXTURE0);
        const Draw* last = nullptr;
        for (const Draw& d : draws) {
            if (!last || last->Texture != d.Texture) glBindTexture(GL_TEXTURE_2D, d.Texture);
            if (!last || last->Color != d.Color) glUniform4f(color, d.Color.r, d.Color.g, d.Color.b, d.Color.a);
            if (!last || last->ST != d.ST) glUniform4f(st, d.ST.x, d.ST.y, d.ST.z, d.ST.w);
            glUniformMatrix4fv(model, 1, GL_FALSE, &d.Model[0][0]);
            glUniformMatrix3fv(normal, 1, GL_FALSE, &d.Normal[0][0]);
            glBindVertexArray(d.Mesh->Vao);
            glDrawElements(GL_TRIANGLES, d.Mesh->Count, GL_UNSIGNED_INT, nullptr);
            last = &d;
        }
        glFinish();
    };
    draw();
    for (auto _ : state) draw();
    state.counters["draws"] = static_cast<double>(draws.size());
    for (auto& [mesh, b] : meshes) {
        glDeleteVertexArrays(1, &b.Vao);
        glDeleteBuffers(1, &b.Vertices);
        glDeleteBuffers(1, &b.Indices);
    }
    for (auto& [texture, id] : textures) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}
BENCHMARK(BM_BareGlDraw)->UseRealTime()->Unit(benchmark::kMillisecond);

// The resting table's physics step: it must allocate nothing.
void BM_LargeTablePhysicsStep(benchmark::State& state) {
    LargeTable table;
    for (int i = 0; i < cv::bench::LargeTableBullet::SettleSteps; ++i) cv::Physics::Step(Frame);
    cv::bench::AllocationScope scope;
    for (auto _ : state) cv::Physics::Step(Frame);
    cv::bench::ReportAllocations(state, scope);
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

// One card of the table lifted by a unit and put back in turn, each step: what moving one
// element adds to the step, beside what it adds to bare Bullet's.
cv::Rigidbody* OneCard() {
    for (cv::Rigidbody* body : cv::Physics::Bodies()) {
        if (!body->IsKinematic() || !body->GetGameObject()->ActiveInHierarchy()) continue;
        for (const auto& collider : body->GetGameObject()->GetComponentsInChildren<cv::Collider>())
            if (!collider->IsTrigger() && collider->HasShape() && collider->AttachedRigidbody() == body) return body;
    }
    return nullptr;
}

void BM_LargeTablePhysicsOneMoved(benchmark::State& state) {
    LargeTable table;
    for (int i = 0; i < cv::bench::LargeTableBullet::SettleSteps; ++i) cv::Physics::Step(Frame);
    cv::Rigidbody* card = OneCard();
    if (!card) {
        state.SkipWithError("no resting card");
        return;
    }
    cv::Transform& t = card->GetTransform();
    const cv::Vec3 rest = t.Position();
    bool lifted = false;
    for (auto _ : state) {
        lifted = !lifted;
        t.SetPosition(lifted ? rest + cv::Vec3(0, 1, 0) : rest);
        cv::Physics::Step(Frame);
    }
}
BENCHMARK(BM_LargeTablePhysicsOneMoved)->Unit(benchmark::kMicrosecond);

void BM_LargeTableBareBulletOneMoved(benchmark::State& state) {
    LargeTable table;
    cv::bench::LargeTableBullet bare;
    for (int i = 0; i < cv::bench::LargeTableBullet::SettleSteps; ++i) bare.Step(Frame);
    cv::Rigidbody* card = OneCard();
    if (!card || !bare.Lift(*card, btVector3(0, 0, 0))) {
        state.SkipWithError("no resting card");
        return;
    }
    bare.Rest();
    bool lifted = false;
    for (auto _ : state) {
        lifted = !lifted;
        bare.Lift(*card, btVector3(0, lifted ? 1.0f : 0.0f, 0));
        bare.Step(Frame);
        bare.Rest();
    }
}
BENCHMARK(BM_LargeTableBareBulletOneMoved)->Unit(benchmark::kMicrosecond);

// Build and clear in turn, one of them timed, the other untimed; the clear destroys the
// elements' objects newest first or oldest first.
void BuildAndClear(benchmark::State& state, bool timeBuild, bool oldestFirst) {
    LargeTable table(false, state.range(0));
    for (auto _ : state) {
        if (!timeBuild) state.PauseTiming();
        table.BuildScene();
        if (timeBuild) state.PauseTiming();
        else state.ResumeTiming();
        table.ClearScene(oldestFirst);
        if (timeBuild) state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
}

void BM_LargeTableSceneBuild(benchmark::State& state) { BuildAndClear(state, true, false); }
BENCHMARK(BM_LargeTableSceneBuild)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_LargeTableSceneClear(benchmark::State& state) { BuildAndClear(state, false, false); }
BENCHMARK(BM_LargeTableSceneClear)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_LargeTableSceneClearOldestFirst(benchmark::State& state) { BuildAndClear(state, false, true); }
BENCHMARK(BM_LargeTableSceneClearOldestFirst)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The demo's own kinds of element that lie on a table (cards in their deck, tiles, tokens,
// standees, boards, dice, counters, the picture counter, the bag and its coins), from the
// element files webd serves; the table, its sky, surface, music and hidden areas stay out, as
// a table has one of each.
cv::bench::TableMix DemoKinds() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(CV_DEMO_DIR "/elements"))
        if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    auto mix = cv::bench::TableMix::FromElementFiles(paths);
    constexpr int32_t Table = 40, Sky = 45, Music = 46, Surface = 48, HiddenArea = 49;
    std::erase_if(mix.Loose, [](const cv::bench::ElementKind& kind) {
        for (int32_t type : {Table, Sky, Music, Surface, HiddenArea})
            if (kind.ElementType == type) return true;
        return false;
    });
    return mix;
}

// The 2,000-element table of the demo's kinds, built and cleared as the standard one is.
void BM_LargeTableDemoKindsSceneBuild(benchmark::State& state) {
    static const auto mix = DemoKinds();
    LargeTable table(false, state.range(0), mix);
    for (auto _ : state) {
        table.BuildScene();
        state.PauseTiming();
        table.ClearScene(false);
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LargeTableDemoKindsSceneBuild)->Arg(2000)->Unit(benchmark::kMillisecond);

// The table built as the client builds it: one batch of the queue, then a frame, until the
// queue runs dry. "last frame ms" is the mean frame of the last tenth of the load, which
// should cost what a frame of the built table costs and one batch's build, at any size.
void BM_LargeTableLoad(benchmark::State& state) {
    cv::Renderer::SetBackend(nullptr);
    cv::Screen::SetSize(Width, Height);
    OneStepAFrame();
    LargeTable table(false, state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        table.StartBuild();
        while (table.BuildBatch()) {
            const auto start = std::chrono::steady_clock::now();
            cv::Runtime::Instance().Advance(Frame);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        table.ClearScene();
        state.ResumeTiming();
    }
    const size_t tenth = std::max<size_t>(1, frames.size() / 10);
    double last = 0;
    for (size_t i = frames.size() - tenth; i < frames.size(); ++i) last += frames[i];
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["last frame ms"] = last / static_cast<double>(tenth);
}
BENCHMARK(BM_LargeTableLoad)->Apply(Sizes)->Unit(benchmark::kMillisecond);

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
// behaviour whose override of one phase counts and whose others are not overridden, beside a
// bare loop making the calls the frame makes of each behaviour: the one phase it overrides,
// through a base pointer, for the live ones (the frame visits a behaviour only in the phases
// it overrides). The bare behaviours are made in another translation unit, so the compiler
// cannot see through their calls either.
template <cv::bench::Phase P>
class Counting : public cv::Behaviour {
protected:
    void FixedUpdate() override {
        if constexpr (P == cv::bench::Phase::FixedUpdate) ++cv::bench::PhaseCalls;
    }
    void Update() override {
        if constexpr (P == cv::bench::Phase::Update) ++cv::bench::PhaseCalls;
    }
    void LateUpdate() override {
        if constexpr (P == cv::bench::Phase::LateUpdate) ++cv::bench::PhaseCalls;
    }
    void OnGUI() override {
        if constexpr (P == cv::bench::Phase::OnGUI) ++cv::bench::PhaseCalls;
    }
};

template <cv::bench::Phase P>
void BM_PhaseCalls(benchmark::State& state) {
    OneStepAFrame();
    std::vector<std::shared_ptr<cv::GameObject>> objects;
    for (int64_t i = 0; i < LargeTable::Elements; ++i) {
        objects.push_back(cv::GameObject::Create("element"));
        objects.back()->AddComponent<Counting<P>>();
    }
    cv::Runtime::Instance().Advance(Frame);
    cv::bench::PhaseCalls = 0;
    for (auto _ : state) cv::Runtime::Instance().Advance(Frame);
    state.counters["calls/iter"] = static_cast<double>(cv::bench::PhaseCalls) / static_cast<double>(state.iterations());
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) cv::Scene::Current().DestroyImmediate(it->get());
    cv::Runtime::Instance().Advance(0);
}

template <cv::bench::Phase P>
void BM_BarePhaseCalls(benchmark::State& state) {
    using Bare = cv::bench::BareBehaviour;
    const auto behaviours = cv::bench::MakeBareBehaviours(LargeTable::Elements, P);
    void (Bare::*phase)() = P == cv::bench::Phase::FixedUpdate ? &Bare::FixedUpdate
                            : P == cv::bench::Phase::Update    ? &Bare::Update
                            : P == cv::bench::Phase::LateUpdate ? &Bare::LateUpdate
                                                                : &Bare::OnGUI;
    cv::bench::PhaseCalls = 0;
    for (auto _ : state) {
        // Read anew each frame: the compiler does not know which phase the loop calls.
        benchmark::DoNotOptimize(phase);
        cv::bench::RunBarePhase(behaviours, phase);
    }
    state.counters["calls/iter"] = static_cast<double>(cv::bench::PhaseCalls) / static_cast<double>(state.iterations());
}

#define CV_PHASE_BENCHMARKS(phase)                                                                          \
    BENCHMARK(BM_PhaseCalls<cv::bench::Phase::phase>)->Name("BM_PhaseCalls/" #phase);                       \
    BENCHMARK(BM_BarePhaseCalls<cv::bench::Phase::phase>)->Name("BM_BarePhaseCalls/" #phase);
CV_PHASE_BENCHMARKS(FixedUpdate)
CV_PHASE_BENCHMARKS(Update)
CV_PHASE_BENCHMARKS(LateUpdate)
CV_PHASE_BENCHMARKS(OnGUI)

}  // namespace
