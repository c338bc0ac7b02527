// ElementMeshFactory: the flat element meshes (prisms of an outline textured from an atlas),
// the atlas mapping and the stack heights of decks.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/elements/PictureCounter.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

// The pointer leads into the atlas's own sprite list, so it holds only while that list is neither
// destroyed nor changed. An index past the end gives null, which AdaptVertices and AdaptUVsToAtlas
// take as "no sprite".
const Rectangle* SpriteAt(const AtlasInfo& atlas, size_t index) {
    return index < atlas.Sprites.size() ? &atlas.Sprites[index] : nullptr;
}

const AtlasInfo* AtlasAt(const ManifestInfo& manifest, size_t index) {
    return index < manifest.AtlasList().size() ? &manifest.AtlasList()[index] : nullptr;
}

// Every refusal names the element in the same form. Callers log here first and then return null or
// false, so one content error gives one line.
void ContentError(const ManifestInfo& manifest, std::string_view why) {
    Log::Error("No mesh for element '{0}' ({1}): {2}", manifest.ElementName, manifest.ElementId, why);
}

// A container made for an element that turns out to have no mesh goes at once.
std::shared_ptr<GameObject> Discard(const std::shared_ptr<GameObject>& container) {
    Scene::Current().DestroyImmediate(container.get());
    return nullptr;
}

// The kinds whose stacks follow the thickness tables. GetThick must have a table for each kind
// named here, since it gives 0 for the others and their stack would come out flat.
bool IsStacked(GameElementType type) {
    return type == GameElementType::Cards || type == GameElementType::Tiles || type == GameElementType::Tokens;
}

// The points of a vertical strip of a sprite: two columns at its bottom, then at its top.
const std::array<Vector2, 4> FlatSideStrip = {Vector2(0.45f, 0), Vector2(0.55f, 0), Vector2(0.45f, 1),
                                              Vector2(0.55f, 1)};
// BuildImageFace uses this strip. Like FlatSideStrip it has four points, the number the one-colour
// fallbacks for the side also fill in.
const std::array<Vector2, 4> FaceSideStrip = {Vector2(0.5f, 0), Vector2(0.6f, 0), Vector2(0.5f, 1), Vector2(0.6f, 1)};

}  // namespace

bool ElementMeshFactory::AdaptVertices(std::span<const Vector2> outline, const Rectangle* sprite,
                                       std::vector<Vec2>& out) {
    // The list is reused between elements, so it is emptied before the checks: a refused outline
    // must not leave the previous element's points behind.
    out.clear();
    if (outline.empty() || !sprite) return false;
    for (const Vector2& point : outline) out.emplace_back(point.X, point.Y);
    return true;
}

// Worked example: atlas 100 by 200, sprite at X 10, Y 20, 40 wide and 50 high, UV (0.45, 1). The
// pixel in the sprite is (18, 50), left is 10 and bottom is 200 - 20 - 50 = 130, which gives (28 /
// 100, 180 / 200) = (0.28, 0.9).
bool ElementMeshFactory::AdaptUVsToAtlas(const AtlasInfo& atlas, std::span<const Vector2> uvs, const Rectangle* sprite,
                                         bool backUvs, std::vector<Vec2>& out) {
    out.clear();
    if (uvs.empty() || !sprite || atlas.Width < 1 || atlas.Height < 1) return false;
    // Single precision as the content was made with: 0.45 of 40 pixels is pixel 18. A number
    // too large for it ends up not finite, which the prism refuses.
    const auto width = static_cast<float>(atlas.Width), height = static_cast<float>(atlas.Height);
    // The back's place is counted from the right edge of the atlas: a sprite at X 10, 40 wide, in
    // an atlas of 100 is read from 100 - 10 - 40 = 50.
    const float left = backUvs ? width - static_cast<float>(sprite->X) - static_cast<float>(sprite->Width)
                               : static_cast<float>(sprite->X);
    // The texture's V runs upward, the sprite's Y downward.
    const float bottom = height - static_cast<float>(sprite->Y) - static_cast<float>(sprite->Height);
    for (const Vector2& uv : uvs) {
        // Rounding down to whole pixels happens within the sprite, before its offset is added, so
        // a point keeps the same pixel wherever the sprite lies in the atlas.
        const float cu = std::floor(uv.X * static_cast<float>(sprite->Width));
        const float cv = std::floor(uv.Y * static_cast<float>(sprite->Height));
        out.emplace_back((cu + left) / width, (cv + bottom) / height);
    }
    return true;
}

// Kinds without a table grow evenly, thickness times count. For the others each layer is summed
// with its own factor: 7 cards of 0.01 give 5 * 0.04 + 2 * 0.035 = 0.27, not 0.07. A count of 0
// gives thickness 0.
Vector3 ElementMeshFactory::GetDeckBounding(const Vector3& sourceBounding, int32_t elementsCount,
                                            GameElementType type) {
    Vector3 bounding(sourceBounding.X, sourceBounding.Y, sourceBounding.Z * static_cast<float>(elementsCount));
    if (!IsStacked(type)) return bounding;
    float thickness = 0;
    for (int32_t k = 1; k <= elementsCount; ++k) thickness += sourceBounding.Z * GetThick(k, type);
    bounding.Z = thickness;
    return bounding;
}

// The count here is the position of one element in the stack, not a total to multiply by. Position
// 12 reads entry 11 (2 for cards), position 40 is held at the last entry (1 for cards), and
// position 0 is held at the first.
float ElementMeshFactory::GetThick(int32_t elementsCount, GameElementType type) {
    const auto* table = type == GameElementType::Cards                                      ? &CardsThick
                        : type == GameElementType::Tiles || type == GameElementType::Tokens ? &TilesThick
                                                                                            : nullptr;
    if (!table) return 0;
    return (*table)[static_cast<size_t>(std::clamp(elementsCount - 1, 0, static_cast<int32_t>(table->size()) - 1))];
}

// `bounding` must be that of the whole stack, as GetDeckBounding returns it. Up to 5 elements each
// one gets its edge; from 6 on the thickness decides: 7 cards 0.27 thick give floor(0.27 / 0.08) =
// 3 edges.
int32_t ElementMeshFactory::RecalculateCount(int32_t elementsCount, const Vector3& bounding, GameElementType type) {
    if (!IsStacked(type) || elementsCount < 6) return elementsCount;
    const double edge = type == GameElementType::Cards ? 0.08 : type == GameElementType::Tiles ? 0.15 : 0.17;
    const double count = std::floor(static_cast<double>(bounding.Z) / edge);
    // A content thickness of any size still gives a count.
    if (!(count > 0)) return 0;
    // Converting a double beyond the range of int32_t is undefined, so the limit is applied before
    // the cast. The negated test above has already caught NaN along with zero and negative counts.
    return count >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(count);
}

// AdaptUVsToAtlas refuses the same atlases, but silently. Checking first puts the size in the log
// and stops the build before a material is fetched.
bool ElementMeshFactory::CheckAtlas(const ManifestInfo& manifest, const AtlasInfo& atlas) {
    if (atlas.Width >= 1 && atlas.Height > 0) return true;
    ContentError(manifest, Format("its atlas is {0} by {1} pixels", atlas.Width, atlas.Height));
    return false;
}

// An atlas without a resource gives the empty id, which GetMaterial takes as "no texture".
std::string ElementMeshFactory::TextureIdOf(const AtlasInfo& atlas) {
    return atlas.Resource ? atlas.Resource->Id : std::string();
}

// Takes _vertices, _frontUVs and _sideUVs as they stand at the call, so the Adapt calls for this
// element must come first. `size` is in mesh order: width, thickness, depth.
MeshConstructor::Prism ElementMeshFactory::ScratchPrism(const Rectangle& front, const std::vector<Vec2>& backUVs,
                                                        const Vec3& size, float whiteShare, int32_t maxSegments,
                                                        int32_t segments) const {
    MeshConstructor::Prism prism;
    prism.FrontTexturePixelWidth = front.Width;
    prism.FrontTexturePixelHeight = front.Height;
    prism.FrontVertices = _vertices;
    prism.FrontUVs = _frontUVs;
    prism.BackUVs = backUVs;
    prism.SideUVs = _sideUVs;
    prism.Size = size;
    prism.SideWhitePercent = whiteShare;
    prism.SideMaxSegments = maxSegments;
    prism.SideSegments = segments;
    return prism;
}

// The constructor's reason for refusing a prism is logged here together with the element. After
// false the target object still exists, and the public method that made the container has to
// discard it.
bool ElementMeshFactory::BuildMesh(GameObject& target, const ManifestInfo& manifest, std::shared_ptr<Material> material,
                                   const MeshConstructor::Prism& prism) {
    std::string why;
    if (MeshConstructor::CreateObjectMesh(target, std::move(material), prism, &why)) return true;
    ContentError(manifest, why);
    return false;
}

// True does not promise a picture: it also covers the empty child of an element without atlas,
// outline or sprites. False means a content error already logged, with the half-built child still
// in the container for the caller to discard.
bool ElementMeshFactory::BuildPrism(GameObject& container, const ManifestInfo& manifest, const AtlasInfo* atlas,
                                    const FlatReconstructionInfo* reconstruction, const Vector3* boundingBox,
                                    int32_t count, const Vec3& scale, std::string_view materialOverride) {
    auto mesh = GameObject::Create("user-gen-mesh", &container);
    mesh->GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    // Without the pictures the kind needs, nothing is drawn.
    if (!atlas || !reconstruction || atlas->Sprites.size() < 2) return true;
    if (!CheckAtlas(manifest, *atlas)) return false;
    if (!boundingBox) {
        ContentError(manifest, "it has no bounding box");
        return false;
    }
    // At least two sprites are certain from here on, so none of the three pointers can be null.
    // With exactly two, the side takes its strip from the back sprite.
    const Rectangle* front = SpriteAt(*atlas, 0);
    const Rectangle* back = SpriteAt(*atlas, 1);
    const Rectangle* side = SpriteAt(*atlas, atlas->Sprites.size() >= 3 ? 2 : 1);
    auto material =
        GetMaterial(TextureIdOf(*atlas), materialOverride.empty() ? BaseMaterialPath : materialOverride, {}, {});

    // The results need no check: a refused call leaves its list empty, the constructor then
    // refuses the prism, and BuildMesh logs why.
    AdaptUVsToAtlas(*atlas, FlatSideStrip, side, false, _sideUVs);
    AdaptVertices(reconstruction->FrontVertices, front, _vertices);
    AdaptUVsToAtlas(*atlas, reconstruction->FrontUVs, front, false, _frontUVs);
    AdaptUVsToAtlas(*atlas, reconstruction->FrontUVs, back, true, _backUVs);
    // Descriptions keep the thickness in Z while the prism wants it in the middle, so a box of (6,
    // 9, 0.1) is passed as (6, 0.1, 9). For a deck, `count` is the number of edges its side
    // pictures.
    const auto prism = ScratchPrism(*front, _backUVs, Vec3(boundingBox->X, boundingBox->Z, boundingBox->Y),
                                    reconstruction->WhiteShare, reconstruction->TotalElements, count);
    if (!BuildMesh(*mesh, manifest, std::move(material), prism)) return false;
    // Only x is tested, but y is applied with it, so a caller that sets x must give y as well. The
    // object's local z is the thickness and keeps its scale.
    if (scale.x > 0) {
        auto& transform = mesh->GetTransform();
        transform.SetLocalScale(Vec3(scale.x, scale.y, transform.LocalScale().z));
    }
    return true;
}

// Unlike BuildPrism this needs only one sprite, and the back shows the front's picture. The
// picture may come from outside the manifest (a counter's slide), while the outline is always the
// manifest's first. True and false mean the same as there.
bool ElementMeshFactory::BuildImageFace(GameObject& container, const ManifestInfo& manifest, const AtlasInfo* image,
                                        const Vector3& boundingBox, bool narrowSide) {
    auto mesh = GameObject::Create("user-gen-mesh", &container);
    mesh->GetTransform().SetLocalEulerAngles(Vec3(-90, 180, 0));
    const FlatReconstructionInfo* reconstruction = manifest.FlatReconstruction.get();
    const Rectangle* front = image ? SpriteAt(*image, 0) : nullptr;
    if (!reconstruction || !front) return true;
    const AtlasInfo& atlas = *image;
    if (!CheckAtlas(manifest, atlas)) return false;
    auto material = GetMaterial(TextureIdOf(atlas), BaseMaterialPath, {}, {});

    AdaptVertices(reconstruction->FrontVertices, front, _vertices);
    AdaptUVsToAtlas(atlas, reconstruction->FrontUVs, front, false, _frontUVs);
    if (const Rectangle* side = SpriteAt(atlas, 1)) {
        // A board's side strip keeps clear of the sprite's ends; the description keeps its values.
        Rectangle strip = *side;
        // A height above 10 leaves at least one pixel after trimming, and the bound on Y keeps the
        // addition from overflowing. A strip at Y 100, 60 high, becomes Y 105, 50 high: 5 pixels
        // off each end. Smaller sprites are used whole.
        if (narrowSide && strip.Height > 10 && strip.Y <= std::numeric_limits<int32_t>::max() - 5) {
            strip.Y += 5;
            strip.Height -= 10;
        }
        AdaptUVsToAtlas(atlas, FaceSideStrip, &strip, false, _sideUVs);
    } else {
        // Without a side sprite all four side points sit on the first front UV, so the sides take
        // the colour of that one spot. If there are no front UVs the list stays empty.
        _sideUVs.assign(_frontUVs.empty() ? 0 : 4, _frontUVs.empty() ? Vec2(0) : _frontUVs.front());
    }
    return BuildMesh(*mesh, manifest, std::move(material),
                     ScratchPrism(*front, _frontUVs, Vec3(boundingBox.X, boundingBox.Z, boundingBox.Y),
                                  reconstruction->WhiteShare, reconstruction->TotalElements, 1));
}

std::shared_ptr<GameObject> ElementMeshFactory::CreateSingleElementMesh(const ManifestInfo& manifest,
                                                                        const Vec3& scale) {
    auto container = GameObject::Create("mesh");
    if (!BuildPrism(*container, manifest, AtlasAt(manifest, 0), manifest.FlatReconstruction.get(),
                    manifest.BoundingBox.get(), 1, scale, {}))
        return Discard(container);
    return container;
}

std::shared_ptr<GameObject> ElementMeshFactory::CreateVerticalTokenMesh(const ManifestInfo& manifest) {
    auto container = GameObject::Create("vertical-mesh");
    // Scale 0 leaves the mesh object's scale alone. Without a second atlas or outline this still
    // succeeds, and the container holds an empty child.
    if (!BuildPrism(*container, manifest, AtlasAt(manifest, 1), manifest.FlatReconstruction2.get(),
                    manifest.BoundingBox2.get(), 1, Vec3(0), VerticalTokenMaterialPath))
        return Discard(container);
    // The upright face stands on the container's plane: no turn, raised by half its height and depth.
    auto mesh = container->GetChild(0);
    auto& transform = mesh->GetTransform();
    // The turn must be undone before the bounds are read below: they are world bounds, and those
    // of the lying prism would give the wrong height.
    transform.SetLocalRotation(Quat(1, 0, 0, 0));
    // An empty child has no renderer and stays where it is. Extents are half sizes: a face 3 high
    // and 0.1 deep is raised by 1.5 + 0.05 = 1.55.
    if (auto renderer = mesh->GetComponent<MeshRenderer>()) {
        const Vec3 extents = renderer->WorldBounds().Extents;
        Vec3 position = transform.LocalPosition();
        position.y += extents.y + extents.z;
        transform.SetLocalPosition(position);
    }
    return container;
}

std::optional<MeshInfo> ElementMeshFactory::CreateDeckMesh(const Deck* deck, const Element* topElement,
                                                           const Vec3& scale) {
    if (!deck || !topElement || deck->Count() < 1) return std::nullopt;
    const auto& manifest = topElement->Manifest();
    if (!manifest || manifest->AtlasList().empty()) return std::nullopt;
    if (!manifest->BoundingBox) {
        ContentError(*manifest, "it has no bounding box");
        return std::nullopt;
    }
    const int32_t count = deck->Count();
    GameElementType type = manifest->ElementType;
    // A deck of random elements is as thick as a deck of the kind they stand for. Without that
    // information the type stays RandomElement, and the height grows evenly with the count.
    if (type == GameElementType::RandomElement && manifest->RandomElementInfo)
        type = manifest->RandomElementInfo->ElementsType;
    const Vector3 bounding = GetDeckBounding(*manifest->BoundingBox, count, type);
    // A finite content thickness can still overflow once summed over the stack. Testing the result
    // here refuses the deck before any object is made.
    if (!std::isfinite(bounding.X) || !std::isfinite(bounding.Y) || !std::isfinite(bounding.Z)) {
        ContentError(*manifest, "its stack has no finite size");
        return std::nullopt;
    }
    auto container = GameObject::Create("mesh");
    // The box handed over is that of the whole stack, not the element's own, so one prism stands
    // for all the elements and only its side hints at their number.
    if (!BuildPrism(*container, *manifest, AtlasAt(*manifest, 0), manifest->FlatReconstruction.get(), &bounding,
                    RecalculateCount(count, bounding, type), scale, {})) {
        Discard(container);
        return std::nullopt;
    }
    // The size is in mesh order and leaves out `scale`, which BuildPrism applies to the mesh
    // object alone.
    return MeshInfo{container, Vec3(bounding.X, bounding.Z, bounding.Y)};
}

std::shared_ptr<GameObject> ElementMeshFactory::CreatePictureCounterMesh(const Element& element) {
    const auto* counter = dynamic_cast<const PictureCounter*>(&element);
    if (!counter) {
        Log::Error("Element is not PictureCounter '{0}'.", element.Id());
        return nullptr;
    }
    auto atlas = counter->GetCurrentSlideAtlas();
    if (!atlas) {
        Log::Error("Error creating mesh for PictureCounter '{0}' as slide atlas is absent.", element.Id());
        return nullptr;
    }
    const auto& manifest = *counter->Manifest();
    if (!manifest.BoundingBox) {
        ContentError(manifest, "it has no bounding box");
        return nullptr;
    }
    auto container = GameObject::Create("mesh");
    // The slide supplies only the picture and side sprite; outline and box come from the manifest,
    // so changing slides does not change the shape. The side strip is used untrimmed.
    if (!BuildImageFace(*container, manifest, &*atlas, *manifest.BoundingBox, false)) return Discard(container);
    return container;
}

std::shared_ptr<GameObject> ElementMeshFactory::CreateGameboardMesh(const Element& element, const Vec3& sizeModifier) {
    const auto& manifest = element.Manifest();
    if (!manifest) return nullptr;
    if (!manifest->BoundingBox) {
        ContentError(*manifest, "it has no bounding box");
        return nullptr;
    }
    // The factors go into the mesh itself, not into the object's scale, and leave the thickness
    // alone: a box of (20, 30, 0.5) with factors (2, 1.5) becomes (40, 45, 0.5). A factor of 1
    // keeps the size.
    const Vector3 bounding(manifest->BoundingBox->X * sizeModifier.x, manifest->BoundingBox->Y * sizeModifier.y,
                           manifest->BoundingBox->Z);
    auto container = GameObject::Create("mesh");
    Log::Info(">>> Create board mesh, bounding: " + bounding.ToString());
    if (!BuildImageFace(*container, *manifest, AtlasAt(*manifest, 0), bounding, true)) return Discard(container);
    return container;
}

std::shared_ptr<Mesh> ElementMeshFactory::CreateColliderMesh(const Element& element, const Vec3& sizeModifier) {
    const auto& manifest = element.Manifest();
    if (!manifest) return nullptr;
    // A diagnostic line: kept in the local log, never reported on.
    Log::Local(LogLevel::Debug, Format("Create collider mesh for elememnt name '{0}', pid '{1}', id '{2}', type '{3}'.",
                                       manifest->ElementName, manifest->PublicElementId, manifest->ElementId,
                                       manifest->ElementType));
    const AtlasInfo* atlas = AtlasAt(*manifest, 0);
    const Rectangle* sprite = atlas ? SpriteAt(*atlas, 0) : nullptr;
    // One sprite is enough here, unlike in BuildPrism, but a missing one is an error: a collider
    // has no empty form to fall back on.
    if (!sprite) {
        Log::Error("Front sprite not found.");
        return nullptr;
    }
    const FlatReconstructionInfo* reconstruction = manifest->FlatReconstruction.get();
    if (!reconstruction || !manifest->BoundingBox) {
        ContentError(*manifest, "it has no outline or bounding box");
        return nullptr;
    }
    if (!CheckAtlas(*manifest, *atlas)) return nullptr;
    AdaptVertices(reconstruction->FrontVertices, sprite, _vertices);
    AdaptUVsToAtlas(*atlas, reconstruction->FrontUVs, sprite, false, _frontUVs);
    // The sides of a collider show no picture, yet the prism still wants side UVs, so one front UV
    // is repeated.
    _sideUVs.assign(_frontUVs.empty() ? 0 : 4, _frontUVs.empty() ? Vec2(0) : _frontUVs.front());
    const Vector3& box = *manifest->BoundingBox;
    // The modifier is in mesh order, so its y goes to the thickness and its z to the depth,
    // whereas in CreateGameboardMesh y is the depth. A box of (6, 9, 0.1) with (0, 0.2, 0) added
    // gives (6, 0.3, 9).
    auto prism = ScratchPrism(*sprite, _frontUVs,
                              Vec3(box.X + sizeModifier.x, box.Z + sizeModifier.y, box.Y + sizeModifier.z), 1, 1, 1);
    prism.UseBackImage = true;
    std::string why;
    auto mesh = MeshConstructor::CreateMesh(prism, &why);
    if (!mesh) ContentError(*manifest, why);
    return mesh;
}

}  // namespace cv
