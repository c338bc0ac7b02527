#pragma once
// The magnetic grids of the table: one grid for every element with magnetic points (boards,
// tiles, the table surface), and the answer to where a dropped element snaps on a target.
// Grids are made when the scene has loaded and for every element added later, one second
// after the element joined the model (its scene object exists by then), dropped when the
// element leaves the model and all dropped when the model empties. The scene facade hands
// the one manager out; the scene element asks it when a fall ends. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/Routine.h"
#include "scene/IMagneticManager.h"
#include "scene/controllers/ListenerSet.h"
#include "scene/controllers/MagneticGrid.h"

namespace cv {

class DomainElementAddedSignal;
class DomainElementRemovedSignal;
class Element;
class GameSceneLoadedSignal;
class IGameScene;
class IRoutineRunner;
class Model;
class ModelEmptySignal;

class MagneticManager final : public IMagneticManager, public std::enable_shared_from_this<MagneticManager> {
public:
    // Seconds between an element's addition and the look-up of its scene object.
    static constexpr float GridDelay = 1.0f;

    struct Dependencies {
        Model* DomainModel = nullptr;
        std::shared_ptr<IRoutineRunner> RoutineRunner;
        std::shared_ptr<GameSceneLoadedSignal> GameSceneInitialized;
        std::shared_ptr<ModelEmptySignal> ModelEmpty;
        std::shared_ptr<DomainElementAddedSignal> ElementAddedToModel;
        std::shared_ptr<DomainElementRemovedSignal> ElementRemovedFromModel;
    };

    explicit MagneticManager(Dependencies dependencies);
    ~MagneticManager() override;
    MagneticManager(const MagneticManager&) = delete;
    MagneticManager& operator=(const MagneticManager&) = delete;

    // The scene meets the manager when it is made (each needs the other).
    void SetGameScene(std::weak_ptr<IGameScene> gameScene) { _gameScene = std::move(gameScene); }

    void Initialize();
    void PostConstruct() { Initialize(); }
    void Deconstruct();

    std::optional<MagneticPointData> GetMagnetPoint(const Vec3& globalPoint, const ISceneElementInfo& target,
                                                    SceneElement& dragged) override;
    std::optional<MagneticPointData> GetSceneMagnetPoint(const Vec3& globalPoint) const;
    bool Contains(const ISceneElementInfo& element) const;
    const std::vector<MagneticGrid>& Grids() const { return _grids; }

private:
    void OnModelEmpty();
    void OnModelInitialized();
    void OnElementAdded(const std::shared_ptr<Element>& element);
    void OnElementRemoved(const std::shared_ptr<Element>& element);
    void AddElement(const std::shared_ptr<Element>& element);
    static Routine AddAfterDelay(std::weak_ptr<MagneticManager> self, std::shared_ptr<Element> element);
    void CreateGrid(const Element& element);
    const MagneticGrid* FindGrid(int64_t id) const;

    Dependencies _d;
    std::weak_ptr<IGameScene> _gameScene;
    std::vector<MagneticGrid> _grids;
    ListenerSet _listeners;
};

}  // namespace cv
