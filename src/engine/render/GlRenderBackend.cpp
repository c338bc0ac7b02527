/*
 * Draws camera views and screen rectangles with OpenGL, from GL copies of meshes, textures and
 * render targets that it makes on first use. The copies are keyed by the source's address; a weak
 * reference tells a new object at an old address, and a revision tells changed mesh or texture
 * contents. BeginFrame comes first in a frame: it frees copies whose source is gone and notes the
 * size DrawScreen uses. DrawView then clears, draws the sky and draws the items in the order
 * given. The draws share GL state, so whatever one step switches on must be switched off or set
 * anew by the next.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace cv {
namespace {

// The vertex stage of lit and unlit materials.
constexpr const char* MeshVertexSource = R"(#version 330 core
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

// Fog and colour, shared by the lit and unlit fragment stages.
constexpr const char* FragmentCommon = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFog;     // density, start, end
out vec4 fragColor;
vec3 Fogged(vec3 color) {
    float f = 1.0;
    if (uFogMode == 1) f = (uFog.z - vDepth) / max(uFog.z - uFog.y, 1e-6);
    else if (uFogMode == 2) f = exp(-uFog.x * vDepth);
    else if (uFogMode == 3) f = exp(-(uFog.x * vDepth) * (uFog.x * vDepth));
    return mix(uFogColor.rgb, color, clamp(f, 0.0, 1.0));
}
)";

// Has no version line because Init joins it behind FragmentCommon. Ambient light follows the
// normal's height in trilight mode: n.y = 0.5 gives an even mix of equator and sky. Light
// directions point the way the light travels, hence the minus. Emission is added after the
// lighting, so it shows in the dark, but fog still covers it. The array size of 4 must match the
// arrays DrawMesh fills.
constexpr const char* LitFragment = R"(
uniform sampler2D uGlowTex;
uniform vec3 uEmission;    // what glows by itself: black but for glowing materials
uniform int uAmbientMode;  // 1 trilight, else flat
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbientSky;
    if (uAmbientMode == 1)
        light = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    for (int i = 0; i < uLightCount; ++i) light += max(dot(n, -uLightDirection[i]), 0.0) * uLightColor[i];
    fragColor = vec4(Fogged(albedo.rgb * light + texture(uGlowTex, vUv).rgb * uEmission), albedo.a);
}
)";

// How bright a glowing material shines by itself for each unit of its strength.
constexpr float GlowEmission = 0.25f;

// The rim of a selected element: its mesh grown along the normals that the faces meeting at
// each point share (so the grown shell has no gaps at hard edges), in one colour.
constexpr const char* OutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aRim;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform float uWidth;  // in world units
void main() {
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 n = uNormalMatrix * aRim;
    float len = length(n);
    if (len > 0.0) world += n / len * uWidth;
    gl_Position = uProjection * uView * vec4(world, 1.0);
}
)";

// The colour's alpha carries the strength of one shell; overlapping shells add up through
// blending.
constexpr const char* OutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Joined behind FragmentCommon like the lit stage. DrawOutline also uses this program to mark the
// stencil, with colour writes off, so there only its vertex stage and coverage matter.
constexpr const char* UnlitFragment = R"(
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
    fragColor = vec4(Fogged(albedo.rgb), albedo.a);
}
)";

// The sky: a cube around the camera, turned with it but never moved, at the far plane.
constexpr const char* SkyboxVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewRotation;
uniform mat4 uProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec4 clip = uProjection * uViewRotation * vec4(aPosition, 1.0);
    gl_Position = clip.xyww;
}
)";

// Samples and tints without fog, so distance fog does not swallow the sky.
constexpr const char* SkyboxFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * uColor; }
)";

// Immediate drawing: a rectangle in screen pixels from the top-left corner.
constexpr const char* ScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform vec4 uRect;    // x, y, width, height in pixels from the top-left
uniform vec4 uUv;      // left, top, right, bottom of the texture shown, rows from the top
uniform vec2 uScreen;  // width, height
out vec2 vUv;
void main() {
    vec2 pixel = uRect.xy + aPosition.xy * uRect.zw;
    // Rows were uploaded turned, so a row from the top is 1 - v.
    vUv = vec2(mix(uUv.x, uUv.z, aPosition.x), 1.0 - mix(uUv.y, uUv.w, aPosition.y));
    gl_Position = vec4(pixel.x / uScreen.x * 2.0 - 1.0, 1.0 - pixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shared text: a change made for the sky also changes immediate drawing.
constexpr const char* ScreenFragment = SkyboxFragment;

// The six sky faces: the texture property, the way it faces, and its right and up as seen
// from inside the cube.
struct SkyFace {
    const char* Property;
    // A corner of the face is Direction plus or minus Right plus or minus Up, so the six faces
    // close into a cube from -1 to 1.
    float Direction[3], Right[3], Up[3];
};
constexpr SkyFace SkyFaces[] = {
    {"_FrontTex", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {"_BackTex", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {"_LeftTex", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {"_RightTex", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"_UpTex", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},     {"_DownTex", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
};

// Position and UV of a vertex of the screen quad and the sky cube.
struct PlainVertex {
    // Must stay first: MakePlainVao gives its offset as null, which is 0, and takes only Uv's from
    // offsetof.
    float Position[3];
    float Uv[2];
};

// Interleaved mesh vertex: position, normal, UV, tangent, and the direction the selection rim
// grows there (FillRims).
struct PackedVertex {
    // Must stay first, as Buffers passes a null offset for it. The other fields may move, since
    // their offsets come from offsetof, but a changed element count must be repeated in the
    // attribute calls there.
    float Position[3];
    float Normal[3];
    float Uv[2];
    float Tangent[4];
    float Rim[3];
};

// The selection rim: the shells it is drawn as (each grown by a part of the width, the outer
// ones fainter where they overlap less), and how much of the glow colour each one lays down.
constexpr float RimShells[] = {1.0f / 3, 2.0f / 3, 1.0f};
// The rim's width in world units for each unit of "_Outline" times the element's size: a card
// seen across the whole table still shows a rim of a few pixels.
constexpr float RimWidthScale = 2.0f;
// With a glow alpha and power of 1, the outer band gets one layer, 0.4. Where two shells overlap
// they cover 1 - 0.6 * 0.6 = 0.64, and where all three do about 0.78, so the rim fades outwards.
constexpr float RimShellAlpha = 0.4f;

// The direction the rim grows at each vertex: the normals of every face that meets at its
// position, each weighted by the face's angle there (so a corner grows the same whichever way
// its faces were cut into triangles) and each turned away from the mesh's centre (a flat
// element's side wall may be wound either way, as its outline runs). A point whose faces
// cancel out keeps its own normal.
void FillRims(const Mesh& mesh, std::vector<PackedVertex>& vertices) {
    // The exact bits of a position, so vertices split for a hard edge or a UV seam meet again only
    // when their coordinates are identical. No tolerance is applied, and 0 and -0 count as
    // different.
    struct Key {
        uint32_t X, Y, Z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // Each part is widened to size_t before the multiplication. Collisions cost only time,
            // as the map still compares whole keys.
            return (size_t{k.X} * 73856093u) ^ (size_t{k.Y} * 19349663u) ^ (size_t{k.Z} * 83492791u);
        }
    };
    auto key = [](const Vec3& p) {
        Key k{};
        std::memcpy(&k.X, &p.x, 4);
        std::memcpy(&k.Y, &p.y, 4);
        std::memcpy(&k.Z, &p.z, 4);
        return k;
    };
    const auto& positions = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    const Vec3 centre = mesh.GetBounds().Center;
    std::unordered_map<Key, Vec3, KeyHash> sums;
    // The bound leaves out an incomplete triangle at the end of the list.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        const Vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
        Vec3 normal = glm::cross(b - a, c - a);
        const float area = glm::length(normal);
        // The cross product of a triangle without area has no direction to normalise. Written as a
        // negation, the test skips NaN as well.
        if (!(area > 0)) continue;
        normal /= area;
        // The vector from the bounds' centre to the triangle's centroid says which side is
        // outside; the winding is not relied on.
        if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0) normal = -normal;
        for (int i = 0; i < 3; ++i) {
            const Vec3& p = positions[corner[i]];
            const Vec3 u = positions[corner[(i + 1) % 3]] - p, v = positions[corner[(i + 2) % 3]] - p;
            const float lengths = glm::length(u) * glm::length(v);
            // A corner whose neighbour lies on the same point has no angle.
            if (!(lengths > 0)) continue;
            // A square's corner adds 90 degrees of its normal whether one triangle covers it or
            // two with 45 each. Rounding can push the cosine just past 1, where acos would return
            // NaN, hence the clamp.
            sums[key(p)] += normal * std::acos(std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f));
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Vertices at one position read the same sum, so they move together and the shell stays
        // closed. The sum is left unnormalised because the outline's vertex stage normalises it
        // after the normal matrix.
        auto it = sums.find(key(positions[i]));
        Vec3 rim = it == sums.end() ? Vec3(0) : it->second;
        // Also catches a vertex that no usable triangle touches, whose sum is missing and so zero.
        // Normal must already be filled in.
        if (glm::length(rim) < 1e-4f) rim = Vec3(vertices[i].Normal[0], vertices[i].Normal[1], vertices[i].Normal[2]);
        std::memcpy(vertices[i].Rim, &rim, sizeof vertices[i].Rim);
    }
}

// Writes to the program in use, whichever that is; the argument only supplies the location.
// glUseProgram for the same program has to come first, and this holds for SetMatrix too.
void SetColor(GlProgram& program, const char* name, const Vec4& color) {
    glUniform4f(program.Uniform(name), color.r, color.g, color.b, color.a);
}

void SetMatrix(GlProgram& program, const char* name, const Mat4& matrix) {
    // glm stores matrices column by column as GL expects, so no transposing is asked for.
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, &matrix[0][0]);
}

// Uploads a fixed vertex list to be drawn without indices. The caller owns both the returned
// vertex array and the buffer. Attributes 0 and 2 match the locations declared in the sky and
// screen vertex stages.
GLuint MakePlainVao(const std::vector<PlainVertex>& vertices, GLuint& buffer) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PlainVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PlainVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PlainVertex),
                          reinterpret_cast<const void*>(offsetof(PlainVertex, Uv)));
    glBindVertexArray(0);
    return vao;
}

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string* error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    // A failed set-up destroys the half-built backend on return, so the caller gets either a
    // working one or null.
    if (!backend->Init(error)) return nullptr;
    return backend;
}

bool GlRenderBackend::Init(std::string* why) {
    std::string error;
    const std::string lit = std::string(FragmentCommon) + LitFragment;
    const std::string unlit = std::string(FragmentCommon) + UnlitFragment;
    // Each program is built only if the one before it succeeded. The error text is therefore that
    // of the first failure, and testing the last program, _outline, covers them all.
    _lit = GlProgram::Build("lit", MeshVertexSource, lit, &error);
    if (_lit) _unlit = GlProgram::Build("unlit", MeshVertexSource, unlit, &error);
    if (_unlit) _skybox = GlProgram::Build("skybox", SkyboxVertex, SkyboxFragment, &error);
    if (_skybox) _screen = GlProgram::Build("screen", ScreenVertex, ScreenFragment, &error);
    if (_screen) _outline = GlProgram::Build("outline", OutlineVertex, OutlineFragment, &error);
    if (!_outline) {
        Log::Error(Format("The GL programs do not build: {0}", error));
        if (why) *why = "the GL programs do not build: " + error;
        return false;
    }

    // What a material without a texture samples.
    const uint8_t white[4] = {255, 255, 255, 255};
    // White leaves uColor unchanged when multiplied. As the glow map it lets the whole emission
    // through, so a glowing material without a map glows evenly.
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The screen quad: the unit square from the top-left, v = 1 at the top so a texture stands upright.
    _quadVao = MakePlainVao({{{0, 0, 0}, {0, 1}}, {{1, 0, 0}, {1, 1}}, {{1, 1, 0}, {1, 0}},
                             {{0, 0, 0}, {0, 1}}, {{1, 1, 0}, {1, 0}}, {{0, 1, 0}, {0, 0}}},
                            _quadBuffer);
    std::vector<PlainVertex> cube;
    for (const SkyFace& face : SkyFaces) {
        auto corner = [&face](float r, float u, float s, float t) {
            PlainVertex v{};
            // For the front face, r = -1 and u = 1 give (0, 0, 1) - (1, 0, 0) + (0, 1, 0) = (-1,
            // 1, 1).
            for (int i = 0; i < 3; ++i) v.Position[i] = face.Direction[i] + r * face.Right[i] + u * face.Up[i];
            v.Uv[0] = s;
            v.Uv[1] = t;
            return v;
        };
        const PlainVertex quad[] = {corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1)};
        // Two triangles make six vertices per face, in the order of SkyFaces. DrawSkybox counts on
        // both to find a face's first vertex.
        for (int i : {0, 1, 2, 0, 2, 3}) cube.push_back(quad[i]);
    }
    _cubeVao = MakePlainVao(cube, _cubeBuffer);
    // A window without a stencil buffer still shows the rim, as the shell's far side only.
    GLint stencil = 0;
    // GL_STENCIL names an attachment of the window's own framebuffer only, so no render target may
    // be bound while this asks.
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    _screenStencil = stencil > 0;
    ReportErrors("set-up");
    return true;
}

// Needs the GL context current, here and while the members are destroyed after this body, because
// the programs delete their own GL objects then.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [key, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.Vao);
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
    }
    for (auto& [key, texture] : _textures) glDeleteTextures(1, &texture.Id);
    for (auto& [key, target] : _targets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteTextures(1, &target.Color);
        glDeleteRenderbuffers(1, &target.Depth);
    }
    if (_white) glDeleteTextures(1, &_white);
    if (_quadVao) glDeleteVertexArrays(1, &_quadVao);
    if (_quadBuffer) glDeleteBuffers(1, &_quadBuffer);
    if (_cubeVao) glDeleteVertexArrays(1, &_cubeVao);
    if (_cubeBuffer) glDeleteBuffers(1, &_cubeBuffer);
}

void GlRenderBackend::ReportErrors(const char* where) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    // GL can hold several error flags at once. They are drained even when nothing more will be
    // logged, so that old ones are not blamed on a later step.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Once: a fault that repeats every frame would flood the log.
    if (_errorReported) return;
    // The step named is where the error was noticed. One raised in BeginFrame, which does not
    // check, would appear under the next view or screen draw.
    _errorReported = true;
    Log::Error(Format("OpenGL error {0} in the {1}", static_cast<int32_t>(error), where));
}

// An expired weak reference means that the last owner let the source go. As BeginFrame calls this,
// GL memory is given back at the start of the next frame, on a path where the context is current,
// and not at the moment the source dies.
void GlRenderBackend::ReleaseDestroyed() {
    std::erase_if(_meshes, [](auto& entry) {
        if (!entry.second.Source.expired()) return false;
        glDeleteVertexArrays(1, &entry.second.Vao);
        glDeleteBuffers(1, &entry.second.Vertices);
        glDeleteBuffers(1, &entry.second.Indices);
        return true;
    });
    std::erase_if(_textures, [](auto& entry) {
        if (!entry.second.Source.expired()) return false;
        glDeleteTextures(1, &entry.second.Id);
        return true;
    });
    std::erase_if(_targets, [](auto& entry) {
        if (!entry.second.Source.expired()) return false;
        glDeleteFramebuffers(1, &entry.second.Framebuffer);
        glDeleteTextures(1, &entry.second.Color);
        glDeleteRenderbuffers(1, &entry.second.Depth);
        return true;
    });
}

void GlRenderBackend::BeginFrame(int32_t screenWidth, int32_t screenHeight) {
    ReleaseDestroyed();
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(screenWidth, 1), std::max(screenHeight, 1));
    // glClear obeys the write masks, so they are opened first; a mask left closed would keep last
    // frame's depth or stencil.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Returns the GL copy of a mesh, uploading it only when it is new or its revision has moved. The
// mesh must not be null. A stale entry keeps its GL names and just gets new contents.
const GlRenderBackend::MeshBuffers* GlRenderBackend::Buffers(const std::shared_ptr<cv::Mesh>& mesh) {
    MeshBuffers& buffers = _meshes[mesh.get()];
    // A new mesh at the address of a destroyed one is uploaded afresh.
    const bool same = buffers.Source.lock() == mesh;
    if (same && buffers.Vao && buffers.Revision == mesh->Revision()) return &buffers;
    if (!buffers.Vao) {
        glGenVertexArrays(1, &buffers.Vao);
        glGenBuffers(1, &buffers.Vertices);
        glGenBuffers(1, &buffers.Indices);
    }
    buffers.Source = mesh;
    buffers.Revision = mesh->Revision();

    const size_t count = mesh->VertexCount();
    std::vector<PackedVertex> vertices(count);
    // Normals, UVs and tangents are each either absent or as many as the vertices; they are read
    // with the vertex index.
    for (size_t i = 0; i < count; ++i) {
        PackedVertex& v = vertices[i];
        std::memcpy(v.Position, &mesh->Vertices()[i], sizeof v.Position);
        // A mesh without normals faces up; without tangents, along x.
        const Vec3 normal = mesh->Normals().empty() ? Vec3(0, 1, 0) : mesh->Normals()[i];
        const Vec2 uv = mesh->UV().empty() ? Vec2(0) : mesh->UV()[i];
        const Vec4 tangent = mesh->Tangents().empty() ? Vec4(1, 0, 0, 1) : mesh->Tangents()[i];
        std::memcpy(v.Normal, &normal, sizeof v.Normal);
        std::memcpy(v.Uv, &uv, sizeof v.Uv);
        std::memcpy(v.Tangent, &tangent, sizeof v.Tangent);
    }
    // Comes after the loop because it falls back on the normals written there.
    FillRims(*mesh, vertices);
    glBindVertexArray(buffers.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offsetof(PackedVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<const void*>(offsetof(PackedVertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offsetof(PackedVertex, Tangent)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<const void*>(offsetof(PackedVertex, Rim)));
    const auto& triangles = mesh->Triangles();
    // The vertex array remembers the index buffer bound while it is bound. That is why the draws
    // bind only the vertex array, and why this must happen before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int32_t)), triangles.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    buffers.IndexCount = static_cast<int32_t>(triangles.size());
    return &buffers;
}

// Gives the GL texture for a source, uploading it when new or changed. A missing or empty texture
// becomes the white one, so callers need no check of their own. An upload binds the texture to the
// active unit, so the wanted unit must be selected before the call.
uint32_t GlRenderBackend::TextureId(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return _white;
    TextureObject& object = _textures[texture.get()];
    const bool same = object.Source.lock() == texture;
    // Filter, wrap and bias are set only on the upload path below, so a change to them shows only
    // with a new revision.
    if (same && object.Id && object.Revision == texture->Revision()) return object.Id;
    if (!object.Id) glGenTextures(1, &object.Id);
    object.Source = texture;
    object.Revision = texture->Revision();

    // Texture2D rows run from the top, GL's from the bottom: the rows go up turned.
    const size_t row = static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Channels());
    const size_t rows = static_cast<size_t>(texture->Height());
    const auto& pixels = texture->Pixels();
    _upload.resize(pixels.size());
    // With 3 rows, the first row uploaded is source row 2 and the last is row 0.
    for (size_t y = 0; y < rows; ++y) std::copy_n(&pixels[(rows - 1 - y) * row], row, &_upload[y * row]);
    glBindTexture(GL_TEXTURE_2D, object.Id);
    // Rows are packed without gaps. An RGB row 3 pixels wide has 9 bytes, and GL's default
    // alignment of 4 would look for the next row at byte 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture->Channels() == 4;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, texture->Width(), texture->Height(), 0,
                 alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, _upload.data());
    // Point filtering never reads smaller levels, so none are made for it.
    const bool mips = texture->MipChain() && texture->FilterMode() != FilterMode::Point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    if (texture->FilterMode() != FilterMode::Point) {
        magFilter = GL_LINEAR;
        // A mipmap filter on a texture without its smaller levels would make it incomplete, so it
        // is chosen only when they were generated.
        minFilter = !mips ? GL_LINEAR
                          : texture->FilterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Modes other than Clamp repeat.
    const GLint wrap = texture->WrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, texture->MipMapBias());
    return object.Id;
}

// Gives the framebuffer for a target, making its storage on first use. No revision is compared, so
// the size is read once for each target object. When storage is made the framebuffer is left
// bound, otherwise it is not, so BindFramebuffer binds the result in either case.
uint32_t GlRenderBackend::Framebuffer(const std::shared_ptr<RenderTexture>& target) {
    TargetObject& object = _targets[target.get()];
    if (object.Framebuffer && object.Source.lock() == target) return object.Framebuffer;
    if (!object.Framebuffer) {
        glGenFramebuffers(1, &object.Framebuffer);
        glGenTextures(1, &object.Color);
        glGenRenderbuffers(1, &object.Depth);
    }
    object.Source = target;
    glBindTexture(GL_TEXTURE_2D, object.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->Width(), target->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no smaller levels here, and GL's default minifying filter would ask for them when
    // the picture is sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, object.Depth);
    // Depth and stencil share one buffer. DrawOutline takes it for granted that a render target
    // has a stencil, so this format must keep one.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->Width(), target->Height());
    glBindFramebuffer(GL_FRAMEBUFFER, object.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object.Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, object.Depth);
    // An incomplete target is logged and its name still returned. As the entry is then cached, the
    // message comes once and not every frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(Format("The render target '{0}' of {1} by {2} is not complete", target->Name(), target->Width(),
                          target->Height()));
    return object.Framebuffer;
}

void GlRenderBackend::BindFramebuffer(const RenderView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, view.Target ? Framebuffer(view.Target) : 0);
    // GL refuses negative sizes, and a view without a size still gets a viewport of one pixel.
    glViewport(0, 0, std::max(view.Width, 1), std::max(view.Height, 1));
}

void GlRenderBackend::Clear(const RenderView& view) {
    // The draw before may have closed the masks, and glClear would then skip those buffers.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    switch (view.ClearFlags) {
        case CameraClearFlags::Skybox:
        // Skybox clears the colour as well, so the background shows when the view has no sky to
        // draw.
        case CameraClearFlags::SolidColor: {
            const Vec4& c = view.BackgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        // The colour stays, so this camera draws over the picture already there without being
        // hidden by its depth.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
}

void GlRenderBackend::DrawSkybox(const RenderView& view, const Material& skybox) {
    GlProgram& program = *_skybox;
    glUseProgram(program.Id());
    Mat4 rotation = view.WorldToCamera;
    // The fourth column holds the translation. Without it a camera at (10, 0, 0) sees the same sky
    // as one at the origin.
    rotation[3] = Vec4(0, 0, 0, 1);
    SetMatrix(program, "uViewRotation", rotation);
    SetMatrix(program, "uProjection", view.Projection);
    SetColor(program, "uColor", skybox.Color());
    glUniform1i(program.Uniform("uMainTex"), 0);
    // The cube is seen from within, so its faces are drawn whichever way they wind.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The sky leaves the depth buffer untouched, so meshes drawn after it cover it at any
    // distance.
    glDepthMask(GL_FALSE);
    // The vertex stage sets z to w, which is a depth of exactly 1, the same as the cleared depth.
    // GL_LESS would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(_cubeVao);
    glActiveTexture(GL_TEXTURE0);
    for (size_t face = 0; face < std::size(SkyFaces); ++face) {
        glBindTexture(GL_TEXTURE_2D, TextureId(skybox.GetTexture(SkyFaces[face].Property)));
        // Six vertices to a face: face 2, the left one, starts at vertex 12.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(face * 6), 6);
    }
    glDepthMask(GL_TRUE);
}

// Draws one item with the program its shader asks for; outline materials branch off to
// DrawOutline. It sets the blend, depth and cull state it needs each time, so items may come in
// any mix. It does not touch the stencil test, which has to be off on entry.
void GlRenderBackend::DrawMesh(const RenderView& view, const cv::DrawItem& item) {
    const Material& material = *item.Material;
    const Shader& shader = material.GetShader();
    if (shader.Program() == ShaderProgram::Skybox) return;  // a sky is drawn behind, not as a mesh
    if (shader.Program() == ShaderProgram::Outline) {
        DrawOutline(view, item);
        return;
    }
    // Glow materials take the lit program as well and differ only in the emission set below.
    GlProgram& program = shader.Program() == ShaderProgram::Unlit ? *_unlit : *_lit;
    const MeshBuffers* buffers = Buffers(item.Mesh);
    glUseProgram(program.Id());
    SetMatrix(program, "uModel", item.LocalToWorld);
    SetMatrix(program, "uView", view.WorldToCamera);
    SetMatrix(program, "uProjection", view.Projection);
    // The inverse transpose keeps normals at right angles to a surface under uneven scale:
    // stretched by 2 along x, a normal's x part is halved. The shaders normalise the result.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.LocalToWorld)));
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
    const Vec2 scale = material.GetTextureScale(Material::MainTextureProperty);
    const Vec2 offset = material.GetTextureOffset(Material::MainTextureProperty);
    glUniform4f(program.Uniform("uMainST"), scale.x, scale.y, offset.x, offset.y);
    SetColor(program, "uColor", material.Color());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(material.MainTexture()));
    glUniform1i(program.Uniform("uMainTex"), 0);

    const RenderSettings& settings = view.Settings;
    // The numbers of FogMode go to the shader as they are, so they must match its 1, 2 and 3. Zero
    // turns fog off whatever mode is stored.
    glUniform1i(program.Uniform("uFogMode"), settings.Fog ? static_cast<int32_t>(settings.FogMode) : 0);
    SetColor(program, "uFogColor", settings.FogColor);
    glUniform3f(program.Uniform("uFog"), settings.FogDensity, settings.FogStartDistance, settings.FogEndDistance);
    if (&program == _lit.get()) {
        // Uniforms keep their values between draws, so a plain lit material has to send black, or
        // it would shine like the glowing one before it.
        Vec3 emission(0);
        std::shared_ptr<Texture2D> glowMap;
        if (shader.Program() == ShaderProgram::Glow) {
            // Negative values count as none. A strength of 1 and a power of 2 add to 3, which
            // times 0.25 gives 0.75 of the glow colour.
            const float strength = std::max(0.0f, material.GetFloat(Shader::GlowStrengthProperty)) +
                                   std::max(0.0f, material.GetFloat(Shader::GlowPowerProperty));
            emission = Vec3(material.GetColor(Shader::GlowColorProperty)) * (GlowEmission * strength);
            glowMap = material.GetTexture(Shader::GlowTextureProperty);
        }
        glUniform3fv(program.Uniform("uEmission"), 1, &emission[0]);
        // The unit is switched before TextureId is called, because an upload there would otherwise
        // replace the main texture on unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, TextureId(glowMap));
        glUniform1i(program.Uniform("uGlowTex"), 1);
        glActiveTexture(GL_TEXTURE0);
        const float k = settings.AmbientIntensity;
        glUniform1i(program.Uniform("uAmbientMode"), static_cast<int32_t>(settings.AmbientMode));
        const Vec3 sky = Vec3(settings.AmbientSkyColor) * k, equator = Vec3(settings.AmbientEquatorColor) * k,
                   ground = Vec3(settings.AmbientGroundColor) * k;
        glUniform3fv(program.Uniform("uAmbientSky"), 1, &sky[0]);
        glUniform3fv(program.Uniform("uAmbientEquator"), 1, &equator[0]);
        glUniform3fv(program.Uniform("uAmbientGround"), 1, &ground[0]);
        std::array<Vec3, 4> directions{}, colors{};
        // Lights beyond the fourth are left out, so the order of view.Lights decides which count.
        const size_t lights = std::min(view.Lights.size(), directions.size());
        for (size_t i = 0; i < lights; ++i) {
            directions[i] = view.Lights[i].Direction;
            colors[i] = Vec3(view.Lights[i].Color) * view.Lights[i].Intensity;
        }
        glUniform1i(program.Uniform("uLightCount"), static_cast<int32_t>(lights));
        // The arrays are sent whole, with zeros in the unused places; uLightCount keeps the shader
        // from reading those.
        glUniform3fv(program.Uniform("uLightDirection"), 4, &directions[0][0]);
        glUniform3fv(program.Uniform("uLightColor"), 4, &colors[0][0]);
    }

    const bool blended = item.RenderQueue > Shader::OpaqueQueueLimit;
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Blended surfaces are tested against depth but do not write it, so one does not cut away
    // another drawn later behind it. How they cover each other then rests on the order of the
    // items.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The world is left-handed and the projection mirrors nothing: fronts wind clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBindVertexArray(buffers->Vao);
    glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws the rim in two passes. The element's own visible faces are first marked in the stencil,
// then its mesh is drawn three times, grown further each time, wherever that mark is absent. The
// element should already be in the depth buffer, so outline items belong after the mesh they
// surround. On leaving, the stencil test and blending are off again.
void GlRenderBackend::DrawOutline(const RenderView& view, const cv::DrawItem& item) {
    const Material& material = *item.Material;
    const float power = std::max(0.0f, material.GetFloat(Shader::GlowPowerProperty));
    Vec4 color = material.GetColor(Shader::GlowColorProperty);
    // A glow alpha of 1 at power 1 gives 0.4 per shell; at power 3 it would be 1.2 and is held at
    // 1.
    color.a = std::clamp(color.a * RimShellAlpha * power, 0.0f, 1.0f);
    // An invisible rim returns before any GL state is changed.
    if (!(color.a > 0)) return;
    // The diagonal of the world bounds: an outline value of 0.01 on an element with diagonal 5
    // gives 0.01 * 5 * 2 = 0.1 units, and shells of about 0.033, 0.067 and 0.1. Without a renderer
    // the size counts as 1.
    const float size = item.Renderer ? glm::length(item.Renderer->WorldBounds().Size()) : 1.0f;
    const float width = std::max(0.0f, material.GetFloat(Shader::OutlineProperty)) * size * RimWidthScale;
    const MeshBuffers* buffers = Buffers(item.Mesh);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.LocalToWorld)));
    const bool stencil = view.Target ? true : _screenStencil;
    glBindVertexArray(buffers->Vao);
    glEnable(GL_DEPTH_TEST);
    // Shells that wrote depth would hide one another or what is drawn later; they only test it.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    if (stencil) {
        // Mark what the element itself shows (its own faces, as deep as it drew them), so the
        // rim goes round it and never over it.
        _outlineMark = _outlineMark % 255 + 1;
        // Marks run from 1 to 255, the range of an 8-bit stencil, and then start again at 1.
        // Clearing at each 1 keeps an old mark from passing for a new one. It also covers the
        // first rim of a view that cleared nothing, since DrawView resets the count.
        if (_outlineMark == 1) glClear(GL_STENCIL_BUFFER_BIT);
        // Its vertex stage is the one meshes are drawn with, so the same matrices give matching
        // depths.
        GlProgram& mark = *_unlit;
        glUseProgram(mark.Id());
        SetMatrix(mark, "uModel", item.LocalToWorld);
        SetMatrix(mark, "uView", view.WorldToCamera);
        SetMatrix(mark, "uProjection", view.Projection);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_ALWAYS, _outlineMark, 0xFF);
        // Only pixels that pass the depth test are marked, so a part of the element hidden behind
        // something else is not.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Draws the faces slightly nearer, so they pass against the depth they wrote themselves
        // despite rounding.
        glPolygonOffset(-1, -1);
        glCullFace(GL_BACK);
        glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Only this element's mark blocks the rim; the marks of other elements let it through.
        glStencilFunc(GL_NOTEQUAL, _outlineMark, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0);
        glCullFace(GL_BACK);
    } else {
        // Without a stencil only the shell's inner side can keep clear of the element.
        glCullFace(GL_FRONT);
    }
    GlProgram& program = *_outline;
    glUseProgram(program.Id());
    SetMatrix(program, "uModel", item.LocalToWorld);
    SetMatrix(program, "uView", view.WorldToCamera);
    SetMatrix(program, "uProjection", view.Projection);
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
    SetColor(program, "uColor", color);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The rim is still hidden by whatever stands in front of it.
    glDepthFunc(GL_LEQUAL);
    const GLint widthUniform = program.Uniform("uWidth");
    for (float shell : RimShells) {
        glUniform1f(widthUniform, width * shell);
        glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
    }
    // DrawMesh does not set the stencil test, so leaving it on would cut holes in the meshes that
    // follow.
    glDisable(GL_STENCIL_TEST);
    // The mask goes back as well, because the clear at mark 1 in a later call obeys it.
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
}

// Draws one camera's picture. Binding comes before clearing, as the clear hits whatever is bound,
// and the sky comes before the items, which then cover it. Items are drawn exactly in the order
// given, so sorting them is up to whoever fills the view.
void GlRenderBackend::DrawView(const RenderView& view) {
    BindFramebuffer(view);
    Clear(view);
    // The first outline of the view thereby gets mark 1 and clears the stencil for itself.
    _outlineMark = 0;
    const auto& sky = view.Settings.Skybox;
    if (view.ClearFlags == CameraClearFlags::Skybox && sky && sky->GetShader().Program() == ShaderProgram::Skybox)
        DrawSkybox(view, *sky);
    for (const auto& item : view.Items) DrawMesh(view, item);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Leaves the window bound for drawing, which ReadPixels relies on when it asks for the
    // window's draw buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReportErrors("view of a camera");
}

// Draws rectangles over the finished views, in list order with later ones on top, as there is no
// depth test. The size comes from the last BeginFrame, so that must have run.
void GlRenderBackend::DrawScreen(const std::vector<ScreenDraw>& draws) {
    if (draws.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(_screenWidth, 1), std::max(_screenHeight, 1));
    GlProgram& program = *_screen;
    glUseProgram(program.Id());
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(std::max(_screenWidth, 1)),
                static_cast<float>(std::max(_screenHeight, 1)));
    glUniform1i(program.Uniform("uMainTex"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_quadVao);
    const GLint rect = program.Uniform("uRect"), uv = program.Uniform("uUv");
    for (const ScreenDraw& draw : draws) {
        if (draw.Clipped) {
            // The scissor box counts from the bottom-left corner.
            glEnable(GL_SCISSOR_TEST);
            // On a screen 600 high, a clip at y = 100 with height 50 starts at 600 - 100 - 50 =
            // 450 from the bottom. Negative sizes become 0, since GL refuses them.
            glScissor(static_cast<GLint>(std::floor(draw.Clip.X)),
                      static_cast<GLint>(std::floor(static_cast<float>(_screenHeight) - draw.Clip.Y - draw.Clip.Height)),
                      static_cast<GLsizei>(std::ceil(std::max(0.0f, draw.Clip.Width))),
                      static_cast<GLsizei>(std::ceil(std::max(0.0f, draw.Clip.Height))));
        } else {
            // The draw before may have been clipped, so the test is switched off for each one that
            // is not.
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform4f(rect, draw.Rect.X, draw.Rect.Y, draw.Rect.Width, draw.Rect.Height);
        glUniform4f(uv, draw.Uv.x, draw.Uv.y, draw.Uv.z, draw.Uv.w);
        SetColor(program, "uColor", draw.Color);
        glBindTexture(GL_TEXTURE_2D, TextureId(draw.Texture));
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    // A scissor left on would also limit the clears of the next frame.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ReportErrors("immediate drawing");
}

// Reads a rectangle back as RGBA bytes, top row first. The position goes to GL as it is, so x and
// y count from the bottom-left corner. Returns false with rgba untouched for a target without a
// current framebuffer; after a GL error rgba has already been overwritten. Width and height must
// not be negative.
bool GlRenderBackend::ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                                 std::vector<uint8_t>& rgba) {
    GLuint framebuffer = 0;
    if (target) {
        auto it = _targets.find(target);
        // A target never drawn into holds nothing to read.
        if (it == _targets.end() || it->second.Source.lock().get() != target) return false;
        framebuffer = it->second.Framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (!target) {
        // The buffer drawn to this frame: the back one of a double-buffered window.
        GLint drawn = GL_BACK;
        // This asks about the framebuffer bound for drawing, whereas the call above changed only
        // the one for reading; the window must therefore still be bound for drawing.
        glGetIntegerv(GL_DRAW_BUFFER, &drawn);
        glReadBuffer(static_cast<GLenum>(drawn));
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(width) * 4;
    // The scratch buffer is shared with texture uploads, so its contents last only until the next
    // use of either.
    _upload.resize(row * static_cast<size_t>(height));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, _upload.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run from the bottom: turned, so the first row is the top one.
    rgba.resize(_upload.size());
    for (size_t r = 0; r < static_cast<size_t>(height); ++r)
        std::copy_n(&_upload[(static_cast<size_t>(height) - 1 - r) * row], row, &rgba[r * row]);
    // An error still pending from an earlier step is picked up here too and makes the read count
    // as failed.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error(Format("OpenGL error {0} reading the pixels back", static_cast<int32_t>(error)));
        return false;
    }
    return true;
}

}  // namespace cv
