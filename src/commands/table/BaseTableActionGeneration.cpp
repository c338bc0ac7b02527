// The new-game generator of hot-seat and solo play: a setup's starting position turned into the
// element list of a fresh game. Placeholders draw their candidates without repeats, decks that
// hold a placeholder are shuffled, and rotations and faces are randomised where the behaviours
// ask. Every draw comes from the thread's random source, so one seed gives one deal.
//
// Rewritten state texts keep every key they had: a deck's member list or a counter's value
// survives a randomised rotation.
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "base/IRandom.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "commands/table/BaseTableAction.h"
#include "model/ArrayExtensions.h"
#include "model/Config.h"
#include "model/states/ElementStateText.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {

using Fields = ElementStateText::Fields;

// The state text as its fields; none for text that gives no record or cannot be read (the
// record then stays as it was).
std::shared_ptr<Fields> ReadFields(const std::string& text) {
    if (text.empty()) return nullptr;
    // A throwing conversion is caught per record, so one bad state text costs only that element
    // its randomising and the rest of the deal goes on.
    try {
        return Config::Instance().JsonConverter()->To<Fields>(text);
    } catch (const std::exception& e) {
        Log::Warn("New game: unreadable element state kept as it is: " + text, e);
        return nullptr;
    }
}

}  // namespace

int32_t BaseTableAction::GetDiceTypeByModel(const ResourceInfo* model) {
    if (!model) return 0;
    static const std::unordered_map<std::string, int32_t> faces = {
        {"D4-20mm", 4},   {"D6-20mm", 6},   {"D6-14mm", 6},   {"D8-20mm", 8},
        {"D10-20mm", 10}, {"D12-20mm", 12}, {"D20-20mm", 20},
    };
    // The name must match exactly: "D10-20mm" gives 10, while a model with a name outside the
    // table counts as a six-sided die.
    auto found = faces.find(model->Name);
    return found == faces.end() ? 6 : found->second;
}

std::vector<BaseTableAction::RandomizeSlideElement> BaseTableAction::GetRandomizeSlideElements(
    const std::vector<ElementSetupItem>& setupElements, const ApiResponse& response) {
    // Works in two passes, picture counters and then dice. Each pass collects the element ids of
    // the items of its type and walks the manifests once, so an element placed many times still
    // gives one entry per manifest. A candidate of a random element is sorted by the type its
    // random element declares, since its own manifest has not been consulted yet.
    std::vector<RandomizeSlideElement> result;
    for (GameElementType type : {GameElementType::PictureCounters, GameElementType::Dice}) {
        std::unordered_set<int64_t> ids;
        for (const auto& item : setupElements)
            if (item.ElementType == type) ids.insert(item.ElementId);
        if (ids.empty()) continue;
        for (const auto& m : response.Manifests()) {
            if (!m || !ids.count(m->ElementId)) continue;
            RandomizeSlideElement slide;
            slide.Id = static_cast<int32_t>(m->ElementId);
            slide.PublicId = static_cast<int32_t>(m->PublicElementId);
            // The type comes from the manifest, not from the pass, so it can differ from the
            // declared type that let a candidate in. RandomizeSlide checks it again for that
            // reason.
            slide.Type = m->ElementType;
            if (type == GameElementType::PictureCounters) {
                slide.SlidesCount = m->PictureCounterInfo ? static_cast<int32_t>(m->PictureCounterInfo->Slides.size()) : 0;
            } else {
                // The numeric value of the dice type serves as the face count. Only an unknown
                // type falls back to the model name, and without a model the count is 0, which
                // RandomizeSlide skips.
                slide.SlidesCount = static_cast<int32_t>(m->DiceType);
                if (m->DiceType == DiceType::Unknown) slide.SlidesCount = GetDiceTypeByModel(m->Prefab.get());
            }
            result.push_back(slide);
        }
    }
    return result;
}

void BaseTableAction::RandomizeRotation(const BehaviourInfo& behaviour, const StateLists& states, int32_t publicId,
                                        IRandom& random) {
    if (!behaviour.RandomizeRotation) return;
    auto list = states.find(publicId);
    if (list == states.end() || list->second.empty()) return;
    // A missing or negative step counts as 90, which gives four positions. A step of 60 gives 360
    // / 60 = 6 positions, and a draw of 2 then turns the element to 120. A step that doesn't
    // divide 360 rounds down: 100 gives three positions, at 0, 100 and 200.
    const int32_t step = behaviour.Rotation() > 0 ? behaviour.Rotation() : 90;
    const int32_t positions = 360 / step;
    // Each copy of the element gets its own draw, so copies of one tile end up turned
    // independently.
    for (ElementSetupState* record : list->second) {
        auto fields = ReadFields(record->Properties);
        if (!fields) continue;
        // A step above 360 leaves one position: no turn.
        const int32_t k = positions > 0 ? random.Next(positions) : 0;
        // The whole rotation is replaced, not added to: a tilt about x or z in the setup is reset
        // to 0.
        fields->Rotation = Vector3(0, static_cast<float>(k * step), 0);
        record->Properties = ElementStateText::WriteFields(*fields);
    }
}

void BaseTableAction::RandomizeSlide(const BehaviourInfo& behaviour, const StateLists& states, int32_t publicId,
                                     const std::vector<RandomizeSlideElement>& slides, IRandom& random) {
    auto slide = std::find_if(slides.begin(), slides.end(),
                              [&](const RandomizeSlideElement& s) { return s.PublicId == publicId; });
    if (slide == slides.end() || !behaviour.RandomizeSlide) return;
    auto list = states.find(publicId);
    if (list == states.end() || list->second.empty()) return;
    for (ElementSetupState* record : list->second) {
        // The count is tested before the draw because an element without slides or faces has no
        // value to choose. Skipped records also use up no random number.
        if (record->Properties.empty() || slide->SlidesCount <= 0) continue;
        // Without this test the else branch below would write a bottom face into the state of an
        // element that is neither a counter nor a die.
        if (slide->Type != GameElementType::PictureCounters && slide->Type != GameElementType::Dice) continue;
        auto fields = ReadFields(record->Properties);
        if (!fields) continue;
        // The value is an index counted from 0, for a die as well as for a counter.
        const int32_t value = random.Next(0, slide->SlidesCount);
        if (slide->Type == GameElementType::PictureCounters) fields->CounterValue = value;
        else fields->BottomFace = static_cast<uint8_t>(value);
        record->Properties = ElementStateText::WriteFields(*fields);
    }
}

std::vector<ElementSetupState> BaseTableAction::GenerateGameState(const ApiResponse& response) {
    std::unordered_map<int64_t, std::shared_ptr<ManifestInfo>> manifests;
    manifests.reserve(response.Manifests().size());
    // When two manifests share an element id, emplace keeps the first.
    for (const auto& m : response.Manifests())
        if (m) manifests.emplace(m->ElementId, m);

    // 1. Items.
    std::vector<ElementSetupItem> items;
    items.reserve(response.Elements.size());
    for (const auto& record : response.Elements) {
        auto found = manifests.find(static_cast<int64_t>(record.ElementId));
        // A record without a manifest is left out of the fresh game altogether, as its type and
        // public id are unknown.
        if (found == manifests.end()) continue;
        const ManifestInfo& manifest = *found->second;
        ElementSetupItem item;
        item.Id = record.GameSetupElementId;
        item.ElementId = record.ElementId;
        item.ElementPublicId = static_cast<int32_t>(manifest.PublicElementId);
        item.ElementType = manifest.ElementType;
        item.Properties = record.Properties;
        if (manifest.ElementType == GameElementType::RandomElement && manifest.RandomElementInfo) {
            item.ElementProperties = std::make_shared<GameElementProperties>();
            item.ElementProperties->RandomElementsType = manifest.RandomElementInfo->ElementsType;
            item.ElementProperties->RandomElementIds = manifest.RandomElementInfo->ElementIds;
        }
        items.push_back(std::move(item));
    }

    // 2. One queue of shuffled candidates per random element, shared by its placeholders.
    std::vector<const ElementSetupItem*> placeholders;
    // These are pointers into items, so items must not grow or be reordered while they are in use.
    // The candidates go into a separate vector.
    for (const auto& item : items)
        if (item.ElementType == GameElementType::RandomElement) placeholders.push_back(&item);
    // The queues are shuffled in order of element id, so the order of these draws doesn't depend
    // on how the description lists its elements.
    std::stable_sort(placeholders.begin(), placeholders.end(),
                     [](const ElementSetupItem* a, const ElementSetupItem* b) { return a->ElementId < b->ElementId; });
    std::unordered_map<int32_t, std::deque<int32_t>> queues;
    const std::deque<int32_t>* firstQueue = nullptr;
    std::unordered_set<int32_t> randomElements;
    std::vector<int32_t> candidates;
    std::vector<ElementSetupItem> candidateItems;
    for (const auto* placeholder : placeholders) {
        // This is the id of the placed record, not of its element, because deck member lists are
        // matched against it below. It is noted before the checks that follow, so a placeholder
        // without candidates still counts as one.
        randomElements.insert(placeholder->Id);
        // The first placeholder of an element fills the queue and the others share it. With
        // candidates 11, 12 and 13 and two placeholders, each takes a different one and one is
        // left over.
        if (queues.count(placeholder->ElementId)) continue;
        const auto& properties = placeholder->ElementProperties;
        if (!properties || properties->RandomElementIds.empty()) continue;
        std::vector<int32_t> shuffled = properties->RandomElementIds;
        ArrayExtensions::Shuffle(shuffled);
        auto& queue = queues[placeholder->ElementId];
        queue.assign(shuffled.begin(), shuffled.end());
        // The pointer outlives later insertions, since an unordered_map keeps its elements in
        // place when it rehashes.
        if (!firstQueue) firstQueue = &queue;
        for (int32_t candidate : shuffled) {
            candidates.push_back(candidate);
            ElementSetupItem item;
            item.ElementId = candidate;
            item.ElementType = properties->RandomElementsType;
            item.Properties = placeholder->Properties;
            candidateItems.push_back(std::move(item));
        }
    }

    // 3.
    Log::Debug(Format("Random map count: {0}", queues.size()));
    if (firstQueue) Log::Debug(Format("Random map queue length: {0}", firstQueue->size()));

    // 4. Public ids; a drawn candidate that no manifest describes gets 0, so no behaviour applies.
    std::unordered_map<int32_t, int32_t> publicIds;
    for (const auto& item : items) publicIds[item.ElementId] = item.ElementPublicId;
    std::unordered_set<int64_t> missing;
    for (int32_t candidate : candidates)
        if (!publicIds.count(candidate)) missing.insert(candidate);
    if (!missing.empty())
        for (const auto& m : response.Manifests())
            if (m && missing.count(m->ElementId))
                publicIds[static_cast<int32_t>(m->ElementId)] = static_cast<int32_t>(m->PublicElementId);

    // 5. The result; the state lists point into it, so it never grows past its reserve.
    std::vector<ElementSetupState> result;
    result.reserve(items.size());
    StateLists states;
    for (auto& item : items) {
        if (item.ElementType == GameElementType::Any) continue;
        result.push_back(ElementSetupState{item.Id, item.ElementId, item.Properties});
        ElementSetupState& record = result.back();
        if (item.ElementType == GameElementType::Decks && !randomElements.empty()) {
            if (auto fields = ReadFields(record.Properties); fields && fields->Elements && fields->Elements->size() >= 2) {
                auto& members = *fields->Elements;
                // One placeholder is enough to shuffle the whole deck, known members included.
                // Decks without one keep the order of the setup.
                if (std::any_of(members.begin(), members.end(), [&](int32_t id) { return randomElements.count(id); })) {
                    ArrayExtensions::Shuffle(members);
                    record.Properties = ElementStateText::WriteFields(*fields);
                }
            }
        }
        if (item.ElementType == GameElementType::RandomElement) {
            auto queue = queues.find(item.ElementId);
            if (queue == queues.end() || queue->second.empty()) continue;  // stays a placeholder: not built
            const int32_t candidate = queue->second.front();
            queue->second.pop_front();
            // Only the element id changes. The record keeps its own id, so a deck that lists the
            // placeholder now holds the drawn element.
            record.ElementId = candidate;
            item.ElementId = candidate;
            auto publicId = publicIds.find(candidate);
            item.ElementPublicId = publicId == publicIds.end() ? 0 : publicId->second;
        }
        // Filed after the swap, so a drawn element follows the behaviours of its own public id and
        // not those of the placeholder.
        states[item.ElementPublicId].push_back(&record);
    }

    // 6. Behaviours.
    std::vector<ElementSetupItem> slideItems = candidateItems;
    slideItems.insert(slideItems.end(), items.begin(), items.end());
    const auto slides = GetRandomizeSlideElements(slideItems, response);
    auto random = RandomProvider::GetThreadRandom();
    // The order of the behaviours, with rotation before slide, fixes the order of the draws. An
    // extra draw anywhere changes what the same seed gives from there on.
    for (const auto& entry : response.ElementsBehaviour) {
        if (!entry.Behaviour) continue;
        const auto publicId = static_cast<int32_t>(entry.PublicElementId);
        RandomizeRotation(*entry.Behaviour, states, publicId, *random);
        RandomizeSlide(*entry.Behaviour, states, publicId, slides, *random);
    }
    return result;
}

}  // namespace cv
