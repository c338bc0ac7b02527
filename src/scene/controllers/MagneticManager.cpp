#include "scene/controllers/MagneticManager.h"

#include <algorithm>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneElement.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "service/records/ElementKindRecords.h"
#include "service/records/ManifestInfo.h"

namespace cv {

MagneticManager::MagneticManager(Dependencies dependencies) : _d(std::move(dependencies)) {}

MagneticManager::~MagneticManager() { Deconstruct(); }

void MagneticManager::Initialize() {
    _listeners.RemoveAll();
    _listeners.Listen(_d.ModelEmpty, [this] { OnModelEmpty(); });
    _listeners.Listen(_d.GameSceneInitialized, [this] { OnModelInitialized(); });
    _listeners.Listen(_d.ElementAddedToModel, [this](const std::shared_ptr<Element>& e) { OnElementAdded(e); });
    _listeners.Listen(_d.ElementRemovedFromModel, [this](const std::shared_ptr<Element>& e) { OnElementRemoved(e); });
}

void MagneticManager::Deconstruct() { _listeners.RemoveAll(); }

void MagneticManager::OnModelEmpty() { _grids.clear(); }

void MagneticManager::OnModelInitialized() {
    if (!_d.DomainModel) return;
    _d.DomainModel->ForEachElement([this](const std::shared_ptr<Element>& element) {
        if (element && element->HasMagnet()) AddElement(element);
    });
}

void MagneticManager::OnElementAdded(const std::shared_ptr<Element>& element) {
    if (element && element->HasMagnet()) AddElement(element);
}

void MagneticManager::OnElementRemoved(const std::shared_ptr<Element>& element) {
    if (!element) return;
    std::erase_if(_grids, [id = int64_t{element->Id()}](const MagneticGrid& grid) { return grid.Id() == id; });
}

void MagneticManager::AddElement(const std::shared_ptr<Element>& element) {
    if (_d.RoutineRunner) _d.RoutineRunner->StartCoroutine(AddAfterDelay(weak_from_this(), element));
}

// The manager may be gone when the second is up (the container released it).
Routine MagneticManager::AddAfterDelay(std::weak_ptr<MagneticManager> self, std::shared_ptr<Element> element) {
    co_yield Wait::Seconds(GridDelay);
    if (auto manager = self.lock()) manager->CreateGrid(*element);
}

void MagneticManager::CreateGrid(const Element& element) {
    ISceneElementInfo* info = nullptr;
    if (IGameScene::KindOf(&element) == GameElementType::Surfaces) {
        info = Scene::Current().FindObjectOfType<SurfaceToElementAdapter>(true).get();
    } else if (auto scene = _gameScene.lock(); scene && scene->Elements()) {
        info = scene->Elements()->GetById(element.Id());
    }
    if (!info) {
        const auto& manifest = element.Manifest();
        Log::Error(Format("Can't find scene element for {1} (id: {0}) to create magnetic grid", element.Id(),
                          manifest ? manifest->ElementName : std::string()));
        return;
    }
    auto domain = info->DomainElement();
    if (!domain || !domain->HasMagnet() || FindGrid(info->ElementId())) return;
    _grids.emplace_back(*info);
}

const MagneticGrid* MagneticManager::FindGrid(int64_t id) const {
    auto it = std::find_if(_grids.begin(), _grids.end(), [id](const MagneticGrid& grid) { return grid.Id() == id; });
    return it == _grids.end() ? nullptr : &*it;
}

bool MagneticManager::Contains(const ISceneElementInfo& element) const { return FindGrid(element.ElementId()) != nullptr; }

std::optional<MagneticPointData> MagneticManager::GetMagnetPoint(const Vec3& globalPoint, const ISceneElementInfo& target,
                                                                 SceneElement& dragged) {
    const MagneticGrid* grid = FindGrid(target.ElementId());
    if (!grid || !grid->IsActive()) return std::nullopt;

    auto targetDomain = target.DomainElement();
    const auto& manifest = targetDomain ? targetDomain->Manifest() : nullptr;
    const MagneticMapInfo* map = manifest ? manifest->FrontMagneticMap.get() : nullptr;
    if (map && map->ElementTypes) {
        auto takes = [map](const Element* element) { return map->AcceptsElementType(IGameScene::KindOf(element)); };
        auto draggedDomain = dragged.DomainElement();
        if (!takes(draggedDomain.get())) {
            if (IGameScene::KindOf(draggedDomain.get()) != GameElementType::Decks) return std::nullopt;
            // A deck whose top card cannot be found is let through.
            auto top = draggedDomain->RepresentativeElement();
            if (top && !takes(top.get())) return std::nullopt;
        }
    }
    return grid->GetPoint(Vec3(globalPoint.x, 0, globalPoint.z));
}

std::optional<MagneticPointData> MagneticManager::GetSceneMagnetPoint(const Vec3& globalPoint) const {
    std::optional<MagneticPointData> answer;
    for (const auto& grid : _grids) {
        if (!grid.IsActive()) continue;
        if (auto point = grid.GetPoint(Vec3(globalPoint.x, 0, globalPoint.z))) answer = point;
    }
    return answer;
}

}  // namespace cv
