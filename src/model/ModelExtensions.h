#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/records/ManifestEnums.h"
#include "service/records/Vector3.h"

namespace cv {

class Model;
class Player;
class Element;

// Static operations over the model: element look-ups by id, whether the local player may act,
// two small queries, and the thin wrappers through which the scene and the menus start element
// commands. A wrapper keeps the elements that may take part, builds the command and runs it;
// empty input (no model, no elements) gives an empty result at once.
class ModelExtensions {
public:
    using ElementList = std::vector<std::shared_ptr<Element>>;

    // The most recently added element with that id when it is a T, else null.
    template <class T>
    static std::shared_ptr<T> ElementById(const Model* model, int32_t id) {
        return std::dynamic_pointer_cast<T>(LastElementById(model, id));
    }
    static std::shared_ptr<Element> ElementById(const Model* model, int32_t id) { return LastElementById(model, id); }
    // For each id in order, every element with that id in the model's order; never null.
    static ElementList ElementsById(const Model* model, const std::vector<int32_t>& ids);

    static bool AbleInteract(const Player* player);
    static bool AbleInteract(const std::shared_ptr<Player>& player) { return AbleInteract(player.get()); }
    static bool AbleInteract(const Model* model);
    static bool AbleInteract(const Element* element);
    static bool AbleInteract(const std::shared_ptr<Element>& element) { return AbleInteract(element.get()); }

    static bool HasRules(const Model* model);
    // The kinds of element a player may hold in a hand; a fresh list each time.
    static std::vector<GameElementType> AllowedElementTypesInHand();
    // Every element allows interaction (true for none).
    static bool InteractionAllowed(const ElementList& elements);

    // Command wrappers.
    static ElementList SelectElements(Model* model, const ElementList& elements);
    static ElementList DeselectElements(Model* model, const ElementList& elements);
    static ElementList FlipElements(Model* model, const ElementList& elements,
                                    std::optional<uint8_t> newBottomFace = std::nullopt);
    static ElementList SwitchElementsLockState(Model* model, const ElementList& elements, bool isLock);
    static bool MoveElements(Model* model, const ElementList& elements, const std::vector<float>& deltaTime);
    static bool DropElements(Model* model, const ElementList& elements, const std::vector<Vector3>& newPositions,
                             const std::vector<Vector3>& newRotations);
    static bool SimulatePhysics(Model* model, const ElementList& elements);
    static bool StopPhysics(Model* model, const ElementList& elements);
    static bool TakeControl(Model* model, const ElementList& elements);
    static bool RemoveControl(Model* model, const ElementList& elements);
    static void HiddenAreaTransferElements(Model* model, const ElementList& elements);
    // Runs the setup element upgrade when the current player may act.
    static void UpgradeElements(Model* model, int32_t newElementId);
    // Sends a bug report; no check.
    static void SubmitBug(Model* model, const std::string& message, const std::string& detail,
                          const std::vector<uint8_t>& screenshot);
    static void PlayNetworkSound(Model* model, const std::string& alias);

private:
    static std::shared_ptr<Element> LastElementById(const Model* model, int32_t id);
};

}  // namespace cv
