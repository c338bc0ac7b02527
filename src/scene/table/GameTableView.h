#pragma once
// The table everything lies on, the component of the object "table-container" under the
// scene. It is built in one of two ways: a surface table, a 3 x 3 grid of flat tiles textured
// from the surface element's atlases inside a large carpet of repeated ground tiles; or a
// template table, a copy of the table element's object template (or the built-in default
// table) whose top can be scaled with its cloth tiled to match. Each build destroys the one
// before at once, so the scene never holds two tables. It reports the table's bounds, which
// the cameras are fitted to. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/EnumNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"

namespace cv {

class Element;
class IResourceManager;
class Material;
class Texture2D;
class Transform;

enum class GameTableType : int32_t { Table = 0, Surface = 1 };

class GameTableView final : public Behaviour {
public:
    static constexpr const char* TileTemplatePath = "scene/surface/SurfaceTile";
    static constexpr const char* SurfaceContainerName = "SurfaceContainer";
    static constexpr const char* TopName = "mesh-top";
    // The carpet reaches this many carpet tiles out from the centre on each axis.
    static constexpr int32_t CarpetReach = 15;
    // The box of a table without a top.
    static inline const Vec3 DefaultSize{120, 5, 80};

    GameTableView() = default;

    Transform& CachedTransform() const { return GetTransform(); }
    GameTableType TableType() const { return _tableType; }

    // Builds a surface table from the surface element's bounding box and atlases: the tiles
    // from the second atlas on, the carpet from the first. No atlas builds no tiles and no
    // carpet.
    void InstantiateSurface(const std::shared_ptr<Element>& surface, std::shared_ptr<IResourceManager> resources);
    // Builds a template table from a copy of the template; none builds nothing and leaves the
    // table before in place (back at scale 1).
    void InstantiateTable(const ObjectTemplate* tableTemplate);
    // Scales a template table's object, its cloth repeating in proportion when `tileTexture`,
    // else at its default tiling; nothing without a table copy and a top renderer.
    void SetScale(const Vec3& scale, bool tileTexture);
    // The surface box scaled by 1.75, the top renderer's world box, or else the default box.
    Bounds GetBounds() const;
    // Destroys the built table now.
    void DestroyOld();

    // What the table is built of; null when there is none.
    GameObject* TableCopy() const { return _tableCopy.Get(); }
    GameObject* SurfaceContainer() const { return _surfaceContainer.Get(); }
    MeshRenderer* TopRenderer() const { return _topRenderer.Get(); }
    const Vec2& DefaultTextureScale() const { return _defaultTextureScale; }

protected:
    void Awake() override;

private:
    std::shared_ptr<GameObject> CopyTile(GameObject& container, const Vec3& position, const Vec3& scale) const;
    // The texture of a resource id from the resource manager, set to clamp; null (logged by
    // the manager) when it is not stored.
    std::shared_ptr<Texture2D> GetTileTexture(const std::string& id) const;
    // A copy of the material with another main texture; the material itself without one.
    static std::shared_ptr<Material> WithTexture(const std::shared_ptr<Material>& material,
                                                 const std::shared_ptr<Texture2D>& texture);

    std::optional<ObjectTemplate> _tileTemplate;
    Handle<GameObject> _tableCopy;
    Handle<MeshRenderer> _topRenderer;
    Vec2 _defaultTextureScale{1, 1};
    Handle<GameObject> _surfaceContainer;
    GameTableType _tableType = GameTableType::Table;
    Vec3 _surfaceBoundingBox{0, 0, 0};
    std::shared_ptr<IResourceManager> _resourceManager;
    std::map<std::string, std::shared_ptr<Material>> _materialCache;
};

}  // namespace cv

CV_ENUM_NAMES(cv::GameTableType, Table, Surface);
