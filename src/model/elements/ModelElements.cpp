// The element registry of the model: making the element object for a description, adding,
// removing and duplicating elements, and the patch descriptions of a table's content.
#include <algorithm>

#include "model/elements/Card.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/Config.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/elements/Element.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/elements/GameBoard.h"
#include "model/elements/GamePiece.h"
#include "model/elements/GameSkybox.h"
#include "model/containers/HiddenArea.h"
#include "model/loading/LoadElementAction.h"
#include "base/Log.h"
#include "model/elements/Meeple.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/elements/Musicbox.h"
#include "model/elements/PictureCounter.h"
#include "model/elements/RandomElement.h"
#include "model/elements/Surface.h"
#include "model/elements/Table.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "model/elements/VerticalToken.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

// Only a Library piece can become a Meeple, and only by its prefab name. The search is
// case-sensitive and matches anywhere in the name: "RedMeeple" gives a Meeple, "red_meeple" a
// plain GamePiece.
std::shared_ptr<Element> MakeGamePiece(const ManifestInfo& resource) {
    if (resource.GamePiecesType != GamePiecesType::Library) {
        Log::Warn("Model: Creating custom gamepiece. ElementType:'{0}'", resource.ElementType);
        return std::make_shared<GamePiece>();
    }
    if (!resource.Prefab || resource.Prefab->Name.empty()) return std::make_shared<GamePiece>();
    const std::string& name = resource.Prefab->Name;
    if (name.find("Menchen") != std::string::npos || name.find("Meeple") != std::string::npos)
        return std::make_shared<Meeple>();
    return std::make_shared<GamePiece>();
}

// The element object for a description, or null for a kind that has none.
std::shared_ptr<Element> MakeElement(const ManifestInfo& resource) {
    switch (resource.ElementType) {
        case GameElementType::Cards: return std::make_shared<Card>();
        case GameElementType::Tiles: return std::make_shared<Tile>();
        case GameElementType::Tokens: return std::make_shared<Token>();
        case GameElementType::VerticalTokens: return std::make_shared<VerticalToken>();
        case GameElementType::Boards: return std::make_shared<GameBoard>();
        case GameElementType::GamePieces: return MakeGamePiece(resource);
        case GameElementType::Bags: return std::make_shared<Bag>();
        case GameElementType::Dice: return std::make_shared<Dice>();
        case GameElementType::RandomElement: return std::make_shared<RandomElement>();
        case GameElementType::GameTables: return std::make_shared<Table>();
        case GameElementType::Skyboxes: return std::make_shared<GameSkybox>();
        case GameElementType::Musicboxes: return std::make_shared<Musicbox>();
        case GameElementType::Counters: return std::make_shared<Counter>();
        case GameElementType::Surfaces: return std::make_shared<Surface>();
        case GameElementType::HiddenAreas: return std::make_shared<HiddenArea>();
        case GameElementType::Decks: return std::make_shared<Deck>();
        case GameElementType::PictureCounters: return std::make_shared<PictureCounter>();
        // A kind without a case ends here, and CreateByResource then logs a warning and returns
        // null. A new element kind therefore needs its own case above.
        default: return nullptr;
    }
}

}  // namespace

// Builds the element without adding it to the model: it is not yet listed or indexed and no event
// is queued. A null resource throws, while an unsupported kind gives null, so callers must check
// the result.
std::shared_ptr<Element> Model::CreateByResource(const std::shared_ptr<ManifestInfo>& resource, int32_t temporarlyId,
                                                 const std::function<void(const std::shared_ptr<Element>&)>& callback) {
    if (!resource) throw ArgumentNullException("resource");
    auto element = MakeElement(*resource);
    if (!element) {
        Log::Warn("Model: unsupported element type. Creating element by resource skipped. ElementType:'{0}'",
                  resource->ElementType);
        return nullptr;
    }
    // The description has to be set before the patch loop, because PatchManifest copies into the
    // description the element already has.
    element->SetManifest(resource);
    element->SetTemporarlyId(temporarlyId);
    // PatchManifests reaches only the elements present when it runs; this loop applies the
    // remembered patches to those created later. The first patch with the same ElementId wins.
    for (const auto& patch : _patchedManifests) {
        if (patch && patch->ElementId == resource->ElementId) {
            element->PatchManifest(patch);
            break;
        }
    }
    // Runs after patching and before the element joins the model, so the callback sees the patched
    // description and its changes are in place before ElementAddedEvent is queued.
    if (callback) callback(element);
    return element;
}

std::shared_ptr<Element> Model::AddElementInternal(const std::shared_ptr<Element>& element,
                                                   const std::shared_ptr<Player>& initiatedBy) {
    if (!element) return nullptr;
    // An element that already has a model is returned untouched, so adding it twice neither lists
    // nor announces it twice.
    if (element->Model()) return element;
    element->SetModel(this);
    // A newly added table or sky takes over the pointer; the earlier one stays in _elements.
    if (auto table = std::dynamic_pointer_cast<cv::Table>(element)) _table = table;
    else if (auto skybox = std::dynamic_pointer_cast<cv::GameSkybox>(element)) _gameSkybox = skybox;
    _elements.push_back(element);
    IndexElement(element);
    // Queued last, when the element is already listed and indexed, so a handler can find it in the
    // model.
    EventManager::Instance().Queue(std::make_shared<Events::ElementAddedEvent>(element, initiatedBy));
    return element;
}

std::shared_ptr<Element> Model::AddByResource(const std::shared_ptr<ManifestInfo>& resource, int32_t temporarlyId,
                                              const std::shared_ptr<Player>& initiatedBy,
                                              const std::function<void(const std::shared_ptr<Element>&)>& callback) {
    auto element = CreateByResource(resource, temporarlyId, callback);
    if (!element) return nullptr;
    return AddElementInternal(element, initiatedBy);
}

int32_t Model::AddElementInternal(int32_t modelId, int64_t elementId, const std::optional<Vector3>& position,
                                  const std::optional<Vector3>& rotation, const std::optional<Vector3>& scale,
                                  bool sendNotification, bool sendModelLoaded) {
    // The action takes elementId before modelId, the reverse of this method's parameters. Both are
    // integers, so a swap would still compile.
    std::make_shared<LoadElementAction>(this, elementId, modelId, position, rotation, scale, sendNotification,
                                        sendModelLoaded)
        ->Execute();
    // This is the id the caller passed in, not a result of the load, so it doesn't tell whether
    // the load succeeded.
    return modelId;
}

int32_t Model::AddElement(int64_t elementId, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    return AddElementInternal(GenerateTemporarlyElementId(), elementId, position, rotation, scale, true, false);
}

// Loads a fresh element from the same ElementId under a new temporary id instead of copying the
// object. Only position, rotation and scale carry over from the original's state.
void Model::DuplicateElementInternal(const std::shared_ptr<Element>& element) {
    if (!element) return;
    if (!element->Manifest()) {
        Log::Error("Can't duplicate element with id '{0}': it has no description", element->Id());
        return;
    }
    auto state = element->State();
    // The shift keeps the copy from landing exactly on the original: (10, 2, -4) becomes (13, 3,
    // -1).
    Vector3 position = state->Position() + Vector3(3, 1, 3);
    AddElementInternal(GenerateTemporarlyElementId(), element->Manifest()->ElementId, position, state->Rotation(),
                       state->Scale(), true, false);
}

void Model::RemoveElementInternal(const std::shared_ptr<Element>& element) {
    if (!element) return;
    const auto& manifest = element->Manifest();
    if (manifest && manifest->ElementType == GameElementType::Skyboxes) _gameSkybox = nullptr;
    else if (manifest && manifest->ElementType == GameElementType::GameTables) _table = nullptr;
    auto it = std::find(_elements.begin(), _elements.end(), element);
    // An element missing from the list skips only the erasing and unindexing; the steps after this
    // block still run and the removal is still announced.
    if (it != _elements.end()) {
        _elements.erase(it);
        UnindexElement(*element);
    }
    ReleaseTemporarlyId(element->TemporarlyId());
    // Clearing the model also lets the element be added again, since AddElementInternal returns
    // early for one that still has a model.
    element->SetModel(nullptr);
    Log::Info("RemoveElementInternal element.TemporarlyId {0}", element->TemporarlyId());
    EventManager::Instance().Queue(std::make_shared<Events::ElementRemovedEvent>(element, CurrentPlayer()));
}

void Model::ParsePatchManifest(const std::string& manifest) {
    if (manifest.empty()) {
        Log::Error("Received empty bundled manifest.");
        return;
    }
    try {
        auto manifests = Config::Instance().JsonConverter()->To<std::vector<std::shared_ptr<ManifestInfo>>>(manifest);
        // A null parse result becomes an empty list, which PatchManifests ignores, so the patches
        // remembered earlier stay in force.
        PatchManifests(manifests ? *manifests : std::vector<std::shared_ptr<ManifestInfo>>{});
        Log::Debug("Manifest successfully patched.");
    } catch (const std::exception& error) {
        Log::Error("Error parsing manifest on patching. Error: {0}", error.what());
        // Rethrows the same exception after logging, so callers must be ready for it, whereas
        // empty text is only logged. A failure inside PatchManifests takes this path too, and
        // elements patched before it stay patched.
        throw;
    }
}

void Model::PatchManifests(const std::vector<std::shared_ptr<ManifestInfo>>& manifests) {
    if (manifests.empty()) return;
    // Iterates over a copy, so a change to _elements while a patch is applied can't invalidate the
    // loop.
    auto elements = _elements;
    for (const auto& element : elements) {
        if (!element || !element->Manifest()) continue;
        for (const auto& patch : manifests) {
            if (patch && patch->ElementId == element->Manifest()->ElementId) {
                element->PatchManifest(patch);
                // Stops at the first match, the same choice CreateByResource makes, so existing
                // and later elements get the same patch when the list repeats an ElementId.
                break;
            }
        }
    }
    // Replaces the remembered list instead of merging. After a list for ids 1 and 2, a list for 2
    // alone leaves existing elements of 1 patched, but new ones of 1 are created unpatched.
    _patchedManifests = manifests;
}

}  // namespace cv
