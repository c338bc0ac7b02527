/*
 * Builds and replaces the table under this object, either as a container of textured tiles or as a
 * copy of an object template. Both builds go through DestroyOld, then record the table type and
 * handles that GetBounds and SetScale read later. Awake has to load the tile template before a
 * surface is built, or the container stays without tiles. Materials are copied before they are
 * changed, so the template's own material keeps its look.
 */
#include "scene/table/GameTableView.h"

#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "model/elements/Element.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
constexpr int32_t GridWidth = 3;
// Keeps the carpet slightly below the grid, which lies at height 0, so the two do not share a
// plane where they overlap.
constexpr float CarpetDrop = 0.01f;
constexpr const char* CarpetShader = "Diffuse";

std::shared_ptr<MeshRenderer> RendererOf(const GameObject& tile) { return tile.GetComponentInChildren<MeshRenderer>(true); }
}  // namespace

void GameTableView::Awake() {
    if (const ObjectTemplate* tile = Templates::Get(TileTemplatePath)) _tileTemplate = *tile;
    else Log::Error("No table tile template at '{0}'", TileTemplatePath);
}

std::shared_ptr<GameObject> GameTableView::CopyTile(GameObject& container, const Vec3& position, const Vec3& scale) const {
    // Null without a tile template; the callers test for it and skip the tile.
    if (!_tileTemplate) return nullptr;
    auto tile = Templates::Instantiate(*_tileTemplate, &container);
    tile->GetTransform().SetLocalPosition(position);
    tile->GetTransform().SetLocalScale(scale);
    return tile;
}

std::shared_ptr<Texture2D> GameTableView::GetTileTexture(const std::string& id) const {
    auto texture = _resourceManager ? _resourceManager->Get<Texture2D>(id) : nullptr;
    // Clamping keeps filtering at a tile's border from picking up the opposite edge of the
    // texture, which could show as seams between neighbours.
    if (texture) texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

std::shared_ptr<Material> GameTableView::WithTexture(const std::shared_ptr<Material>& material,
                                                     const std::shared_ptr<Texture2D>& texture) {
    if (!material || !texture) return material;
    // The given material may be shared by other renderers, so the texture goes into a copy.
    auto copy = std::make_shared<Material>(*material);
    copy->SetMainTexture(texture);
    return copy;
}

void GameTableView::InstantiateSurface(const std::shared_ptr<Element>& surface, std::shared_ptr<IResourceManager> resources) {
    DestroyOld();
    _tableType = GameTableType::Surface;
    const ManifestInfo* manifest = surface ? surface->Manifest().get() : nullptr;
    const auto& box = manifest ? manifest->BoundingBox : nullptr;
    // Without a box the size is zero, so every tile is scaled to nothing at the centre.
    _surfaceBoundingBox = box ? Vec3(box->X, box->Y, box->Z) : Vec3(0);
    _resourceManager = std::move(resources);
    _materialCache.clear();

    auto container = GameObject::Create(SurfaceContainerName, GetGameObject());
    container->GetTransform().SetLocalPosition({0, 0, 0});
    _surfaceContainer = container;
    if (surface) container->AddComponent<SurfaceToElementAdapter>()->Init(int64_t{surface->Id()}, surface);

    static const std::vector<AtlasInfo> none;
    const auto& atlases = manifest ? manifest->AtlasList() : none;
    // The container is already in place here, so GetBounds still reports the surface box and
    // DestroyOld still has something to remove.
    if (atlases.empty()) {
        Log::Warn("The surface lists no atlas: no tiles and no carpet are built");
        return;
    }
    auto idOf = [](const AtlasInfo& atlas) { return atlas.Resource ? atlas.Resource->Id : std::string(); };
    const float w = _surfaceBoundingBox.x / 3;
    const float h = _surfaceBoundingBox.y / 3;
    std::shared_ptr<Material> firstCached;
    // Atlas 0 is the carpet's, so tile k takes atlas k + 1; ten atlases give nine tiles.
    for (size_t k = 0; k + 1 < atlases.size(); ++k) {
        const float c = static_cast<float>(k % GridWidth);
        const float r = static_cast<float>(k / GridWidth);
        // Tiles run left to right, then from far z to near. With w = h = 10, tile 0 lies at (-10,
        // 0, 10), tile 4 at the centre and tile 8 at (10, 0, -10).
        auto tile = CopyTile(*container, {w * c - w, 0, h - h * r}, {w, 1, h});
        auto renderer = tile ? RendererOf(*tile) : nullptr;
        if (!renderer) continue;
        const std::string id = idOf(atlases[k + 1]);
        // Tiles with the same resource id share one material. The reference stays valid because a
        // map does not move its entries.
        auto& cached = _materialCache[id];
        if (!cached) {
            // A texture that is not stored leaves the tile's material as it is.
            auto texture = GetTileTexture(id);
            if (!texture) {
                // The lookup above has inserted an empty entry. Left there, it would count as a
                // hit in the carpet's search below and keep the carpet from falling back to the
                // first tile's material.
                _materialCache.erase(id);
                continue;
            }
            cached = WithTexture(renderer->SharedMaterial(), texture);
            if (!firstCached) firstCached = cached;
        }
        renderer->SetSharedMaterial(cached);
    }

    // The carpet: one material for all of its tiles, so they can be drawn together.
    const std::string firstId = idOf(atlases[0]);
    std::shared_ptr<Material> source;
    // A ground texture that a tile also uses is taken from the cache. Otherwise the first tile's
    // material is copied with the ground texture; when that is not stored, WithTexture returns the
    // tile's material itself and the carpet shows the tile's texture.
    if (auto cached = _materialCache.find(firstId); cached != _materialCache.end()) source = cached->second;
    else if (firstCached) source = WithTexture(firstCached, GetTileTexture(firstId));
    std::shared_ptr<Material> carpet;
    for (int32_t g = -CarpetReach; g <= CarpetReach; ++g)
        for (int32_t i = -CarpetReach; i <= CarpetReach; ++i) {
            // Each carpet tile is as large as the whole grid. With a reach of 15 there are 31 on
            // each axis, 961 in all.
            auto tile = CopyTile(*container, {3 * w * g, -CarpetDrop, 3 * h * i}, {3 * w, 1, 3 * h});
            auto renderer = tile ? RendererOf(*tile) : nullptr;
            if (!renderer) continue;
            if (!carpet) {
                // Without a tile material to copy, the tile template's own.
                if (!source) source = WithTexture(renderer->SharedMaterial(), GetTileTexture(firstId));
                // The source can be the very material the grid tiles wear, so the shader and
                // texture scale are changed on a copy.
                carpet = std::make_shared<Material>(source ? *source : Material());
                carpet->SetShaderName(CarpetShader);
                carpet->SetTextureScale(Material::MainTextureProperty, {3, 3});
                // GetTileTexture has set the texture to clamp, but a scale of 3 takes the
                // coordinates past 1, where only repeating tiles the ground.
                if (auto texture = carpet->MainTexture()) texture->SetWrapMode(TextureWrapMode::Repeat);
            }
            renderer->SetSharedMaterial(carpet);
        }
    _materialCache.clear();
}

void GameTableView::InstantiateTable(const ObjectTemplate* tableTemplate) {
    // This has to run while the old copy and its top still exist, since SetScale does nothing
    // without them. The scale sits on this object, not on the copy, so it would otherwise carry
    // over to the next table.
    SetScale({1, 1, 1}, true);
    if (!tableTemplate) return;
    auto copy = Templates::Instantiate(*tableTemplate);
    if (!copy) return;
    // Read before the copy gets its parent and written back with the pose below.
    const Vec3 scale = copy->GetTransform().LocalScale();
    // A downloaded template names shaders by text only; each becomes the client's own.
    for (const auto& renderer : copy->GetComponentsInChildren<MeshRenderer>(true))
        for (const auto& material : renderer->SharedMaterials())
            if (material && !Shader::Find(material->ShaderName()))
                material->SetShaderName(std::string(Shader::FallbackName));
    // Only now is the old table given up: a missing template or a failed copy has returned above
    // and left it standing.
    DestroyOld();
    _tableType = GameTableType::Table;
    // Under the table object with the template's own local position, rotation and scale.
    copy->SetParent(GetGameObject(), false);
    copy->GetTransform().SetLocalPose(tableTemplate->Position, EulerToQuat(tableTemplate->EulerAngles), scale);
    _tableCopy = copy;

    std::shared_ptr<MeshRenderer> top;
    // The old table must be gone by now, or its top could be found in place of the new one.
    if (auto first = GetGameObject()->GetChild(0))
        if (auto named = first->Find(TopName)) top = named->GetComponent<MeshRenderer>();
    if (!top) top = GetGameObject()->GetComponentInChildren<MeshRenderer>(true);
    _topRenderer = top;
    // Kept as the base for SetScale, which multiplies from it each time, so repeated scaling does
    // not add up.
    if (top) _defaultTextureScale = top->GetMaterial()->GetTextureScale(Material::MainTextureProperty);
}

void GameTableView::SetScale(const Vec3& scale, bool tileTexture) {
    auto top = _topRenderer.Lock();
    if (!top || !_tableCopy) return;
    GetTransform().SetLocalScale(scale);
    // The table top lies in the xz plane, so the texture's second axis follows scale.z. A default
    // tiling of (2, 2) at scale (3, 1, 1.5) becomes (6, 3).
    const Vec2 tiling = tileTexture ? Vec2(_defaultTextureScale.x * scale.x, _defaultTextureScale.y * scale.z)
                                    : _defaultTextureScale;
    top->GetMaterial()->SetTextureScale(Material::MainTextureProperty, tiling);
}

Bounds GameTableView::GetBounds() const {
    // The box has its depth in y, while the scene has it in z, so the two are swapped. A box of 40
    // x 20 x 1 gives (70, 1.75, 35).
    if (_tableType == GameTableType::Surface && _surfaceContainer)
        return Bounds({0, 0, 0}, 1.75f * Vec3(_surfaceBoundingBox.x, _surfaceBoundingBox.z, _surfaceBoundingBox.y));
    if (auto top = _topRenderer.Lock()) return top->WorldBounds();
    return Bounds({0, 0, 0}, DefaultSize);
}

// Leaves the table type as it is, which is why GetBounds also tests the container. A second call
// finds empty handles and does nothing.
void GameTableView::DestroyOld() {
    // The copy itself is kept, so a template without a top renderer is destroyed too.
    _topRenderer.Reset();
    if (auto copy = _tableCopy.Lock()) Scene::Current().DestroyImmediate(copy.get());
    _tableCopy.Reset();
    if (auto container = _surfaceContainer.Lock()) Scene::Current().DestroyImmediate(container.get());
    _surfaceContainer.Reset();
}

}  // namespace cv
