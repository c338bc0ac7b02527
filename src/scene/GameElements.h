#pragma once
// The scene's element registry: one scene element per domain element, found by the
// element's id, and the creation queue that builds the whole table from the model over
// several frames, so that a large table never freezes the screen. Boards are queued first,
// lowest first; the queue is worked off from its end, one batch per frame (on the phone, as
// in this client, one element per frame), and OnQueueComplete fires when it runs dry (at once
// when there is nothing to create). Every addition and removal is announced through the
// facade's OnElementAdded and OnElementRemoved. Lookups answer null and queries empty for
// missing or destroyed objects. Adding and removing one cost the same at any table size.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "scene/IGameElements.h"
#include "scene/SceneSignals.h"

namespace cv {

class Element;
class IGameScene;
class SceneElement;
struct ManifestInfo;

class GameElements final : public IGameElements {
public:
    // Queue items at multiples of this number begin a batch where the client is not mobile.
    static constexpr int32_t BatchingValue = 5;

    explicit GameElements(IGameScene* gameScene) : _gameScene(gameScene) {}

    ElementsQueueCompleteSignal OnQueueComplete;

    // The creation queue.
    void CreateFromModel();
    void AddToQueue(const std::shared_ptr<Element>& domainElement, int32_t index);
    void StartQueue();
    void UpdateQueue(float deltaTime);
    void ResetQueue();
    size_t QueueSize() const { return _queue.size(); }

    // Registration. Add answers the new scene element, or null (logged) when it cannot be
    // built or its id is registered already; Remove does not destroy the object.
    std::shared_ptr<SceneElement> Add(const std::shared_ptr<Element>& domainElement);
    void Remove(const std::shared_ptr<SceneElement>& element);
    void Clear() override;
    size_t Count() const override { return _map.size(); }

    // Lookups.
    SceneElement* GetById(int32_t elementId) const override;
    SceneElement* GetByElement(const Element* element) const;
    template <class T>
    T* GetByElement(const Element* element) const {
        return dynamic_cast<T*>(GetByElement(element));
    }
    std::vector<SceneElement*> GetGroupById(const std::vector<int32_t>& elementIds) const;
    std::vector<SceneElement*> GetGroupByDomain(const std::vector<std::shared_ptr<Element>>& elements) const;
    std::vector<SceneElement*> All() const override;
    std::vector<SceneElement*> GetFromColliders(const std::vector<Collider*>& colliders) const override;

    // Movement and selection of the local player's elements.
    bool HasMoving() const;
    std::vector<SceneElement*> GetToFall() const override;
    std::vector<SceneElement*> GetRotating() const override;
    std::vector<SceneElement*> GetMovingOrRotating() const override;
    std::vector<SceneElement*> GetMoving() const override;
    std::vector<SceneElement*> GetSelected() const override;
    SceneElement* GetLastSelected() const;

    // Whether dragged elements can join the target's pile.
    bool CanGroupBeCombined(const std::vector<SceneElement*>& dragged, SceneElement* target) const;
    bool CanBeCombined(SceneElement* dragged, SceneElement* target) const;
    // The manifest that stands for the element: a deck's representative's, else its own.
    std::shared_ptr<ManifestInfo> GetRepresentativeElementInfo(const SceneElement& element) const;
    // The ids the element stands for: a deck's members, else its own id; none for a deck
    // that is no Deck.
    std::optional<std::vector<int32_t>> GetContent(const Element& element) const;

private:
    struct AddElementInfo {
        std::shared_ptr<Element> DomainElement;
        bool WaitForFrame = false;
    };
    template <class Test>
    std::vector<SceneElement*> Controlled(Test&& test) const;
    void RebuildSnapshot();
    void CloseUp();

    IGameScene* _gameScene;
    // Checked references: the scene owns the objects, and one may be destroyed before it is
    // removed here. Each knows its place in the list of the order they were added, where a
    // removed one leaves a hole, closed up by a later addition once holes are half the list.
    struct Registered {
        Handle<SceneElement> Element;
        size_t Slot = 0;
    };
    std::unordered_map<int32_t, Registered> _map;
    std::vector<std::pair<int32_t, Handle<SceneElement>>> _elements;
    size_t _holes = 0;
    std::vector<AddElementInfo> _queue;
    bool _queueReady = false;
};

}  // namespace cv
