#pragma once
// The meshes and materials of the elements on the table; the element view asks it for the
// mesh of each element it builds, and the deck controller and the scene utilities for the
// height of a stack.
//
// Flat elements (cards, tiles, tokens, counters, hidden areas, boards, decks) are prisms
// (MeshConstructor) of the outline and sprites their description gives; the mesh comes as a
// container object "mesh" ("vertical-mesh" for the upright face of a vertical token) with one
// child "user-gen-mesh" that carries the mesh, its renderer and its material. A description
// without the atlas, outline or sprites a kind needs gives an empty "user-gen-mesh" (nothing
// drawn). Outlines, UVs, sprite rectangles and atlases are downloaded content: an empty
// outline, UVs shorter than it, an atlas without pixels, a sprite without size or a missing
// bounding box is a content error: logged, and no mesh at all.
//
// Game pieces, dice and bags come as object templates of the content or as OBJ models of the
// description (read from memory: a model never opens a file it names). Every material of a
// downloaded template is bound to one of the client's own shaders by name, the bump-specular
// fallback for a name the client does not know; no shader of content is ever compiled.
//
// Materials come from one cache, one instance for each texture, template and maps, until the
// model unloads its game resources. A normal map is converted (in the preview and setup
// modes) once, never again from its converted form.
//
// Bad colour text raises ArgumentException, which ends the build of that element only: the
// objects made for it so far are destroyed, and the caller (the element's creation) logs it.
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"
#include "scene/mesh/MeshConstructor.h"
#include "service/records/ElementDescriptionRecords.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Vector3.h"

namespace cv {

class Deck;
class Element;
class GameObject;
class IResourceManager;
class Material;
class Mesh;
class Model;
class ModelUnloadResourcesSignal;
class Texture2D;
struct ManifestInfo;

// A deck's mesh container and the size of its stack (width, thickness, depth).
struct MeshInfo {
    std::shared_ptr<GameObject> Mesh;
    Vec3 Bounds{0, 0, 0};
};

class ElementMeshFactory {
public:
    // The material templates of the built-in resources (MaterialTemplates).
    static constexpr std::string_view PlasticMaterialPath = "---test/Plastic_Bumped_Specular";
    static constexpr std::string_view MetalMaterialPath = "---test/Metal_Solid_Color";
    static constexpr std::string_view GlassMaterialPath = "---test/Glass_Bumped_Colored_Diffuse";
    static constexpr std::string_view MatteMaterialPath = "---test/Matte_Bumped_Specular";
    static constexpr std::string_view GlowMaterialPath = "---test/Glow_Bumped_Colored_Diffuse";
    static constexpr std::string_view HoloMaterialPath = "---test/Holo";
    static constexpr std::string_view MetalicMaterialPath = "---test/Metalic";
    static constexpr std::string_view BaseMaterialPath = "---test/base-material";
    static constexpr std::string_view VerticalTokenMaterialPath = "---test/vertical-token-material";
    static constexpr std::string_view CustomDiceMaterialPath = "---test/custom-dice-material";

    // The thickness factor of the k-th element from the bottom of a stack is entry k - 1
    // (the last entry beyond).
    static constexpr std::array<float, 26> CardsThick = {
        4,   4,   4,   4,   4,                             // 1 to 5
        3.5, 3.5, 3.5, 3.5, 3.5,                           // 6 to 10
        2,   2,   2,   2,   2,                             // 11 to 15
        1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5,  // 16 to 25
        1,                                                 // 26 and beyond
    };
    static constexpr std::array<float, 26> TilesThick = {
        1,    1,   1,   1,   1,                             // 1 to 5
        0.8,  0.8, 0.8, 0.8, 0.8,                           // 6 to 10
        0.6,  0.6, 0.6, 0.6, 0.6,                           // 11 to 15
        0.3,  0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3,  // 16 to 25
        0.15,                                               // 26 and beyond
    };

    // Clears its material cache whenever `unloadResources` fires, until it is destroyed.
    ElementMeshFactory(Model* model, std::shared_ptr<IResourceManager> resources,
                       std::shared_ptr<ModelUnloadResourcesSignal> unloadResources);
    ~ElementMeshFactory();
    ElementMeshFactory(const ElementMeshFactory&) = delete;
    ElementMeshFactory& operator=(const ElementMeshFactory&) = delete;

    // Flat elements. `scale` (x, y) rescales the mesh object's width and depth; x = 0 keeps it.
    // One element from the first atlas, the outline and the bounding box; null for a content error.
    std::shared_ptr<GameObject> CreateSingleElementMesh(const ManifestInfo& manifest, const Vec3& scale);
    // The upright face of a vertical token, from the second atlas, outline and bounding box,
    // standing on the container's plane.
    std::shared_ptr<GameObject> CreateVerticalTokenMesh(const ManifestInfo& manifest);
    // The whole stack of a deck, pictured by its top element; none without deck, top element,
    // its description and atlases, or cards.
    std::optional<MeshInfo> CreateDeckMesh(const Deck* deck, const Element* topElement, const Vec3& scale);
    // The current slide of a picture counter; none (logged) for another element or no slide.
    std::shared_ptr<GameObject> CreatePictureCounterMesh(const Element& element);
    // A board's mesh; its width and depth multiplied by `sizeModifier` x and y.
    std::shared_ptr<GameObject> CreateGameboardMesh(const Element& element, const Vec3& sizeModifier);
    // The plain prism of the element's outline, `sizeModifier` added to its size, for colliders.
    std::shared_ptr<Mesh> CreateColliderMesh(const Element& element, const Vec3& sizeModifier);

    // The stack of `elementsCount` elements of `sourceBounding` (x width, y depth, z thickness):
    // cards, tiles and tokens lie thinner the higher they are (the thickness tables).
    static Vector3 GetDeckBounding(const Vector3& sourceBounding, int32_t elementsCount, GameElementType type);
    static float GetThick(int32_t elementsCount, GameElementType type);
    // How many element edges the side of a stack pictures.
    static int32_t RecalculateCount(int32_t elementsCount, const Vector3& bounding, GameElementType type);

    // The outline points into `out`; false (nothing) without points or sprite.
    static bool AdaptVertices(std::span<const Vector2> outline, const Rectangle* sprite, std::vector<Vec2>& out);
    // Sprite-relative UVs into atlas UVs (V upward); `backUvs` reads the sprite at its
    // horizontally mirrored place in the atlas. False (nothing) without UVs or sprite, or for an
    // atlas without pixels.
    static bool AdaptUVsToAtlas(const AtlasInfo& atlas, std::span<const Vector2> uvs, const Rectangle* sprite,
                                bool backUvs, std::vector<Vec2>& out);

    // Materials.
    // The cached instance of a template textured with the stored textures of those ids (an
    // empty id: none); null when the template does not exist.
    std::shared_ptr<Material> GetMaterial(const std::string& textureId, std::string_view templatePath,
                                          const std::string& normalMapId, const std::string& glowMapId);
    static std::string_view GetMaterialPath(MaterialType type);
    // "FF8000", "#FF8000", "0xFF800080": red, green, blue and an optional alpha, 0 to 1; white
    // for an empty text. ArgumentException for text that is not hexadecimal or too short.
    static Vec4 HexToColor(std::string_view text);
    // A new RGBA texture of the map's size whose pixels carry the map's green as green and its
    // red as alpha (the layout the bump shaders read); null without a map.
    static std::shared_ptr<Texture2D> ConvertNormalMap(const Texture2D* texture);

    // Model meshes.
    // The scale of an element's model: the description's, below 0.01 none (1).
    static float ModelScale(const ManifestInfo& manifest);
    // The description's object template, in a container "mesh" (empty without the template).
    std::shared_ptr<GameObject> CreateMeshFromPrefab(const ManifestInfo& manifest);
    // The description's OBJ model; null without one or when it cannot be read.
    std::shared_ptr<GameObject> CreateSingleMeshFromObj(const ManifestInfo& manifest);
    // Reads an OBJ text into an object "user-gen-mesh" under the container that shows it with
    // the material; null (logged) when the text gives no mesh.
    std::shared_ptr<GameObject> CreateMeshFromTextAsset(GameObject& container, std::string_view obj,
                                                        std::shared_ptr<Material> material,
                                                        bool computeTangents = true);

    // One game's transparent tokens: a template element whose name holds both words gets the
    // transparent shader on its first material. Without words no element does.
    void SetTransparentTokenWords(std::string first, std::string second);

private:
    bool BuildPrism(GameObject& container, const ManifestInfo& manifest, const AtlasInfo* atlas,
                    const FlatReconstructionInfo* reconstruction, const Vector3* boundingBox, int32_t count,
                    const Vec3& scale, std::string_view materialOverride);
    bool BuildImageFace(GameObject& container, const ManifestInfo& manifest, const AtlasInfo* atlas,
                        const Vector3& boundingBox, bool narrowSide);
    // The prism of the outline and UVs in the reused lists, its back reading `backUVs`.
    MeshConstructor::Prism ScratchPrism(const Rectangle& front, const std::vector<Vec2>& backUVs, const Vec3& size,
                                        float whiteShare, int32_t maxSegments, int32_t segments) const;
    bool BuildMesh(GameObject& target, const ManifestInfo& manifest, std::shared_ptr<Material> material,
                   const MeshConstructor::Prism& prism);
    static bool CheckAtlas(const ManifestInfo& manifest, const AtlasInfo& atlas);
    static std::string TextureIdOf(const AtlasInfo& atlas);
    static std::string ValidTextureId(const std::vector<AtlasInfo>& atlases, size_t index);
    std::shared_ptr<Texture2D> FetchTexture(const std::string& id);
    std::shared_ptr<Texture2D> NormalMap(const std::string& id);
    void RebindShaders(GameObject& instance, bool transparentTokens);
    void ApplyGlow(Material& material, const GlowInfo& glow);
    void AddGlowMaterials(GameObject& object, const GlowInfo& glow, const std::shared_ptr<Material>& material,
                          const Vec4& color, float pulseIntensity);

    Model* _model;
    std::shared_ptr<IResourceManager> _resources;
    std::shared_ptr<ModelUnloadResourcesSignal> _unloadResources;
    ListenerId _unloadListener = 0;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> _materials;
    std::string _key;
    // The normal map each id was converted into: the store then holds that one, which must
    // never be converted again.
    std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> _convertedNormalMaps;
    std::string _transparentWords[2];
    // Reused from element to element, so a build allocates only what its mesh keeps.
    std::vector<Vec2> _vertices, _frontUVs, _backUVs, _sideUVs;
};

}  // namespace cv
