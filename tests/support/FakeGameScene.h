#pragma once
// The table scene facade of the tests: a camera whose scroll switch and lock count are
// recorded and whose angle the test sets (or the table camera a test hands it), the mesh
// factory, resources and sounds a test hands it, the scene's helpers (the fixture's camera, a
// seat palette, touching elements the test names), magnetic grids that answer the point the
// test names for the targets it names, what lies on an element as the test says, the elements
// it was asked to select and deselect, the signals of elements joining it, which tests
// dispatch, and the detail flag.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/color/SeatColorAdapter.h"
#include "scene/IGameScene.h"
#include "scene/IMagneticManager.h"
#include "scene/ISceneCamera.h"
#include "scene/SceneSignals.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/ISceneElementInfo.h"
#include "scene/elements/SceneElement.h"
#include "service/records/SeatColor.h"

namespace cv::test {

class FakeGameScene : public IGameScene, public ISceneCamera, public ISceneUtil, public IMagneticManager {
public:
    ISceneCamera* Camera() override { return TableCamera ? TableCamera : static_cast<ISceneCamera*>(this); }
    bool ScrollEnebled() const override { return Scroll; }
    void SetScrollEnebled(bool enabled) override { Scroll = enabled; }
    float Angle() const override { return CameraAngle; }
    ElementMeshFactory* MeshFactory() override { return Factory; }
    IResourceManager* ResourceManager() override { return Resources; }
    IAudioManager* AudioManager() override { return Audio; }
    ISceneUtil* Util() override { return this; }
    IMagneticManager* MagneticManager() override { return this; }
    ISceneElementInfo* SurfaceElement() override { return Surface; }
    std::vector<SceneElement*> CollectLayingOn(SceneElement& element, bool) override {
        auto it = LayingOn.find(&element);
        return it == LayingOn.end() ? std::vector<SceneElement*>{} : it->second;
    }
    void SelectElement(SceneElement& element, const Vec4& color) override { Selected.push_back({element.Id(), color}); }
    void DeselectElement(SceneElement& element) override { Deselected.push_back(element.Id()); }
    SceneElementEvent& OnElementAdded() override { return ElementAdded; }
    ElementsQueueCompleteSignal& OnElementsQueueComplete() override { return QueueComplete; }
    bool DetailShown() const override { return Detail; }
    void SetDetailShown(bool shown) override { Detail = shown; }
    void Lock() override { ++Locks; }
    void Unlock() override {
        if (Locks > 0) --Locks;
    }

    // ISceneUtil.
    cv::Camera* GetCamera() override { return WorldCamera; }
    Vec4 GetColorById(int32_t colorId) override {
        const Color c = Palette.ToColor(static_cast<SeatColor>(colorId));
        return Vec4(c.r, c.g, c.b, c.a);
    }
    std::vector<SceneElement*> CollectCollisions(const std::vector<SceneElement*>& elements, bool excludeInitial) override {
        std::vector<SceneElement*> result = excludeInitial ? std::vector<SceneElement*>{} : elements;
        result.insert(result.end(), Touching.begin(), Touching.end());
        return result;
    }

    // IMagneticManager: the named point for a target with a grid.
    std::optional<MagneticPointData> GetMagnetPoint(const Vec3& worldPoint, const ISceneElementInfo& target,
                                                    SceneElement&) override {
        MagnetQueries.push_back({worldPoint, target.ElementId()});
        auto it = Grids.find(target.ElementId());
        if (it == Grids.end()) return std::nullopt;
        return it->second;
    }

    struct Selection {
        int32_t Id;
        Vec4 Color;
    };
    struct MagnetQuery {
        Vec3 Point;
        int64_t Target;
    };

    bool Scroll = true;
    bool Detail = false;
    int Locks = 0;
    // The camera handed out instead of the recording one; not owned.
    ISceneCamera* TableCamera = nullptr;
    float CameraAngle = 60;
    ElementMeshFactory* Factory = nullptr;
    IResourceManager* Resources = nullptr;
    IAudioManager* Audio = nullptr;
    cv::Camera* WorldCamera = nullptr;
    ISceneElementInfo* Surface = nullptr;
    SeatColorAdapter Palette;
    std::map<SceneElement*, std::vector<SceneElement*>> LayingOn;
    std::vector<SceneElement*> Touching;
    // The grid point of each target element id that has an active grid.
    std::map<int64_t, MagneticPointData> Grids;
    std::vector<MagnetQuery> MagnetQueries;
    std::vector<Selection> Selected;
    // The ids of the deselected elements, in order.
    std::vector<int32_t> Deselected;
    SceneElementEvent ElementAdded;
    ElementsQueueCompleteSignal QueueComplete;
};

}  // namespace cv::test
