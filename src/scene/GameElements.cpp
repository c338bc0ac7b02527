/*
 * Builds scene elements from the model's elements frame by frame and keeps them registered by id.
 * CreateFromModel fills the queue and StartQueue arms it; UpdateQueue then takes batches from its
 * end and hands each item to Add, which has the factory build the object, registers it and
 * announces it. The map and the ordered list describe the same elements: a map entry holds its
 * slot in the list, and a removal blanks that slot until CloseUp packs the list. Queries about
 * selected or controlled elements start from the model's lists and translate them into live scene
 * elements, while the combine checks compare manifests.
 */
#include "scene/GameElements.h"

#include <algorithm>
#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/elements/GameBoard.h"
#include "model/elements/RandomElement.h"
#include "model/states/ContainerStateInfo.h"
#include "scene/elements/IElementFactory.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

// An element without a manifest answers Any, which matches none of the kinds tested below, so it
// is treated as an ordinary element.
GameElementType TypeOf(const std::shared_ptr<ManifestInfo>& manifest) {
    return manifest ? manifest->ElementType : GameElementType::Any;
}

// A state without a position lies at height 0.
float HeightOf(const Element& element) {
    auto state = element.State();
    return state ? state->Position().Y : 0.0f;
}

void LogCantCreate(const Element& element) {
    Log::Error(Format("Can`t create view for domain element with id '{0}' and type '{1}'", element.Id(),
                      TypeOf(element.Manifest())));
}

// The table service builds the table and the surface, the skybox command the sky; no element
// object stands for them, so the queue does not ask the factory (which would log each one as
// an element it cannot create).
bool IsBuiltElsewhere(GameElementType type) {
    return type == GameElementType::Surfaces || type == GameElementType::GameTables || type == GameElementType::Skyboxes;
}

// Add freezes the bodies of unselectable elements in these three modes only.
bool IsTableMode(ModelMode mode) {
    return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
}

}  // namespace

void GameElements::CreateFromModel() {
    Log::Debug("Creating scene...");
    // The flag is set only while an earlier creation is still under way, whose partly built
    // elements must leave the registry first. After a finished load it is false and nothing is
    // cleared here: ids that are still alive in the registry would then be refused by Add.
    if (_queueReady) Clear();
    ResetQueue();
    Model* model = _gameScene->DomainModel();
    Log::Debug(Format("Total Elements count: {0}", model ? model->ElementCount() : 0));
    auto supported = DomainModelExtensions::GetSupportedElements(model);
    Log::Debug(Format("Elements count to draw: {0}", supported.size()));

    std::vector<std::shared_ptr<Element>> boards;
    for (const auto& element : supported)
        if (std::dynamic_pointer_cast<GameBoard>(element)) boards.push_back(element);
    // The sort is stable, so boards of equal height keep the model's order.
    std::stable_sort(boards.begin(), boards.end(),
                     [](const auto& a, const auto& b) { return HeightOf(*a) < HeightOf(*b); });
    int32_t number = 0;
    for (const auto& board : boards) AddToQueue(board, number++);
    for (const auto& element : supported) {
        GameElementType type = TypeOf(element->Manifest());
        // The first loop chose boards by class alone; here both the manifest kind and the class
        // keep them from being queued a second time.
        if (type == GameElementType::Boards || IsBuiltElsewhere(type)) continue;
        if (std::dynamic_pointer_cast<GameBoard>(element)) continue;
        AddToQueue(element, number++);
    }
    StartQueue();
}

void GameElements::AddToQueue(const std::shared_ptr<Element>& domainElement, int32_t index) {
    if (!domainElement) return;
    const auto& manifest = domainElement->Manifest();
    // Twelve elements numbered 0 to 11 on a client that is not mobile wait at 0, 5 and 10, so
    // UpdateQueue builds 10-11 in the first frame, 5-9 in the second and 0-4 in the last. A model
    // reconstruction waits whatever its number and so begins a batch of its own, which also takes
    // in the items behind it up to the next one that waits.
    bool wait = Config::Instance().IsMobile() ||
                (manifest && manifest->Representation == RepresentationType::ModelReconstruction) ||
                index % BatchingValue == 0;
    _queue.push_back({domainElement, wait});
}

void GameElements::StartQueue() {
    _queueReady = true;
    if (!_queue.empty()) return;
    // Reset before the dispatch, so that a listener which starts a new load finds an idle queue
    // and its new items are not wiped afterwards.
    ResetQueue();
    OnQueueComplete.Dispatch();
}

void GameElements::UpdateQueue(float) {
    if (!_queueReady || _queue.empty()) return;
    // The nearest item from the end that waits for a frame begins this frame's batch; the
    // first item always waits (its number is 0), and a queue made by hand starts at 0 too.
    size_t start = _queue.size() - 1;
    while (start > 0 && !_queue[start].WaitForFrame) --start;
    // The batch is copied out and erased from the queue before anything is built: Add dispatches
    // signals, and a listener that resets or refills the queue would invalidate iterators into it.
    // Items within a batch are built in ascending order, although the batches come from the end.
    std::vector<AddElementInfo> batch(_queue.begin() + static_cast<std::ptrdiff_t>(start), _queue.end());
    _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(start), _queue.end());
    for (const auto& item : batch) Add(item.DomainElement);
    // A listener may have cleared or restarted the queue meanwhile.
    if (_queueReady && _queue.empty()) {
        ResetQueue();
        OnQueueComplete.Dispatch();
    }
}

void GameElements::ResetQueue() {
    _queue.clear();
    _queueReady = false;
}

// Nothing is registered until the factory, the component lookup and InitElement have all
// succeeded, so a failure leaves the map and the list as they were.
std::shared_ptr<SceneElement> GameElements::Add(const std::shared_ptr<Element>& domainElement) {
    if (!domainElement) return nullptr;
    IElementFactory* factory = _gameScene->ElementFactory();
    std::shared_ptr<GameObject> object;
    std::shared_ptr<SceneElement> element;
    try {
        // A build error of the element's content (a bad collider or colour text) ends only
        // this element's creation, never the queue.
        object = factory ? factory->CreateElement(domainElement) : nullptr;
        element = object ? object->GetComponent<SceneElement>() : nullptr;
        // An element that refuses to initialise is handled like one that could not be built.
        if (element && !element->InitElement(domainElement, _gameScene)) element = nullptr;
    } catch (const std::exception& error) {
        Log::Error(Format("Building the scene object of element '{0}' failed", domainElement->Id()), error);
        element = nullptr;
    }
    if (!element) {
        LogCantCreate(*domainElement);
        // The object is still set when the component was missing or InitElement failed or threw;
        // without this it would stay in the scene with no entry in the registry.
        if (object) Scene::Current().DestroyImmediate(object.get());
        return nullptr;
    }
    // Only a live element blocks its id. The newcomer is destroyed and the registered one stays;
    // an entry whose element was destroyed is replaced further down.
    if (auto it = _map.find(element->Id()); it != _map.end() && it->second.Element) {
        LogCantCreate(*domainElement);
        Scene::Current().DestroyImmediate(object.get());
        return nullptr;
    }
    // With ten slots, four holes are left alone (8 < 10) and five trigger the packing (10 >= 10),
    // so its cost is spread over many removals. It has to run before the slots are read below,
    // because it renumbers them.
    if (_holes > 0 && _holes * 2 >= _elements.size()) CloseUp();
    if (auto stale = _map.find(element->Id()); stale != _map.end()) {
        // A destroyed one under the same id: its place is a hole now.
        _elements[stale->second.Slot] = {};
        ++_holes;
    }
    // The slot is the list's size before the append, which is the index the next line fills; the
    // two lines must keep this order. A stale entry under the same id is overwritten.
    _map[element->Id()] = {Handle<SceneElement>(element), _elements.size()};
    _elements.emplace_back(element->Id(), element);
    // Announced after it is registered, so a listener can already find the element by its id.
    _gameScene->OnElementAdded().Dispatch(element);
    Model* model = _gameScene->DomainModel();
    if (model && IsTableMode(model->Mode()) && !domainElement->ConstBehaviour().AllowSelect) {
        // Physics must never move what may not be selected; an object without a body has
        // nothing to freeze.
        if (Rigidbody* body = element->Body()) body->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    return element;
}

// Packs the list in place and keeps the order of addition. With a hole in slot 1 of three, the
// element in slot 2 moves to slot 1 and its map entry is changed to match.
void GameElements::CloseUp() {
    // A slot whose id is not registered there is a hole.
    size_t kept = 0;
    for (size_t i = 0; i < _elements.size(); ++i) {
        auto at = _map.find(_elements[i].first);
        // The slot is compared as well as the id, because a blanked slot reads as id 0 and an
        // element could be registered under that id elsewhere in the list.
        if (at == _map.end() || at->second.Slot != i) continue;
        at->second.Slot = kept;
        if (kept != i) _elements[kept] = std::move(_elements[i]);
        ++kept;
    }
    _elements.resize(kept);
    _holes = 0;
}

void GameElements::Remove(const std::shared_ptr<SceneElement>& element) {
    if (!element) return;
    auto it = _map.find(element->Id());
    // The entry must point to this very object: an element whose id has since passed to another
    // one must not take the newcomer out.
    if (it == _map.end() || it->second.Element.Get() != element.get()) {
        Log::Error("Can`t remove element with id: " + std::to_string(element->Id()));
        return;
    }
    // Blanked, not erased: erasing would shift the later elements and make the slots held in the
    // map wrong.
    _elements[it->second.Slot] = {};
    ++_holes;
    _map.erase(it);
    _gameScene->OnElementRemoved().Dispatch(element);
}

// Drops a running queue too, and does so without OnQueueComplete. The elements are announced as
// removed but not destroyed here.
void GameElements::Clear() {
    ResetQueue();
    Log::Debug("Clear scene elements");
    // The list is moved out, so listeners may add elements or clear again without disturbing the
    // loop below. Elements already destroyed no longer lock and are not announced.
    auto elements = std::move(_elements);
    _elements.clear();
    _map.clear();
    _holes = 0;
    // Announced after the registry is empty, so a listener asking it finds none of them.
    for (const auto& [id, handle] : elements)
        if (auto element = handle.Lock()) _gameScene->OnElementRemoved().Dispatch(element);
}

SceneElement* GameElements::GetById(int32_t elementId) const {
    auto it = _map.find(elementId);
    return it == _map.end() ? nullptr : it->second.Element.Get();
}

SceneElement* GameElements::GetByElement(const Element* element) const {
    return element ? GetById(element->Id()) : nullptr;
}

// The answer has the length and order of the ids, with null where an element is missing: {7, 9}
// without a 9 gives element 7 and null. Callers must test each entry.
std::vector<SceneElement*> GameElements::GetGroupById(const std::vector<int32_t>& elementIds) const {
    std::vector<SceneElement*> group;
    group.reserve(elementIds.size());
    for (int32_t id : elementIds) group.push_back(GetById(id));
    return group;
}

// Nulls mark missing elements here as well, and a null domain element gives a null entry.
std::vector<SceneElement*> GameElements::GetGroupByDomain(const std::vector<std::shared_ptr<Element>>& elements) const {
    std::vector<SceneElement*> group;
    group.reserve(elements.size());
    for (const auto& element : elements) group.push_back(GetByElement(element.get()));
    return group;
}

// Gives the order of addition. Holes and destroyed elements both read as null and are skipped, so
// the result can be shorter than Count().
std::vector<SceneElement*> GameElements::All() const {
    std::vector<SceneElement*> all;
    all.reserve(_elements.size() - _holes);
    for (const auto& [id, handle] : _elements)
        if (SceneElement* element = handle.Get()) all.push_back(element);
    return all;
}

// The result follows the registry's order, not that of the colliders, and names an element once
// even if its collider was passed twice. Elements inactive in the hierarchy are left out.
std::vector<SceneElement*> GameElements::GetFromColliders(const std::vector<Collider*>& colliders) const {
    std::vector<SceneElement*> found;
    // Sorted once, so each element's test costs the same however many colliders are asked of.
    std::vector<Collider*> asked(colliders);
    std::sort(asked.begin(), asked.end());
    for (SceneElement* element : All()) {
        GameObject* object = element->GetGameObject();
        ElementView* view = element->View();
        Collider* collider = view ? view->Collider() : nullptr;
        if (!object || !object->ActiveInHierarchy() || !collider) continue;
        if (std::binary_search(asked.begin(), asked.end(), collider)) found.push_back(element);
    }
    return found;
}

// An element that moves without being selected by the current user does not count.
bool GameElements::HasMoving() const {
    for (SceneElement* element : All()) {
        auto domain = element->DomainElement();
        if (domain && domain->IsSelectedByCurrentUser() && element->IsMoving()) return true;
    }
    return false;
}

// The model decides which elements are controlled; those without a live scene element are dropped
// before the test is asked.
template <class Test>
std::vector<SceneElement*> GameElements::Controlled(Test&& test) const {
    std::vector<SceneElement*> found;
    for (const auto& element : DomainModelExtensions::GetControlled(_gameScene->DomainModel()))
        if (SceneElement* scene = GetByElement(element.get()); scene && test(*scene)) found.push_back(scene);
    return found;
}

// Accepts the same elements as GetMovingOrRotating; only the order of the two tests differs.
std::vector<SceneElement*> GameElements::GetToFall() const {
    return Controlled([](const SceneElement& e) { return e.IsRotating() || e.IsMoving(); });
}
std::vector<SceneElement*> GameElements::GetRotating() const {
    return Controlled([](const SceneElement& e) { return e.IsRotating(); });
}
std::vector<SceneElement*> GameElements::GetMovingOrRotating() const {
    return Controlled([](const SceneElement& e) { return e.IsMoving() || e.IsRotating(); });
}
std::vector<SceneElement*> GameElements::GetMoving() const {
    return Controlled([](const SceneElement& e) { return e.IsMoving(); });
}

std::vector<SceneElement*> GameElements::GetSelected() const {
    std::vector<SceneElement*> found;
    for (const auto& element : DomainModelExtensions::GetSelected(_gameScene->DomainModel()))
        if (SceneElement* scene = GetByElement(element.get())) found.push_back(scene);
    return found;
}

// Last in the order of the model's selection list, among those that have a live scene element.
SceneElement* GameElements::GetLastSelected() const {
    auto selected = GetSelected();
    return selected.empty() ? nullptr : selected.back();
}

namespace {

// Must hold before IsLockedElement or RepresentativeType is used, since both rely on the domain
// element being there.
bool Live(const SceneElement* element) { return element && !element->IsDestroyed() && element->DomainElement(); }

bool IsLockedElement(const SceneElement& element) {
    auto state = element.DomainElement()->State();
    return state && state->Locked();
}

// The manifest is the one from GetRepresentativeElementInfo, so for a deck it normally belongs to
// its representative. Only the RandomElement kind needs a closer look: a RandomElement answers the
// kind noted in its info, a Deck asks its representative, and anything else stays RandomElement.
GameElementType RepresentativeType(Element& element, const ManifestInfo& manifest) {
    if (manifest.ElementType != GameElementType::RandomElement) return manifest.ElementType;
    if (dynamic_cast<const RandomElement*>(&element) && manifest.RandomElementInfo)
        return manifest.RandomElementInfo->ElementsType;
    if (auto* deck = dynamic_cast<Deck*>(&element))
        if (auto representative = deck->RepresentativeElement()) return representative->GetElementType();
    return GameElementType::RandomElement;
}

}  // namespace

// A locked target refuses the group unless it is a deck. Dragged elements that are locked or gone
// are passed over, so with one of three locked the other two decide; a single unsuitable one among
// those refuses the whole group, and a group with nobody left to ask is refused as well.
bool GameElements::CanGroupBeCombined(const std::vector<SceneElement*>& dragged, SceneElement* target) const {
    if (dragged.empty() || !Live(target)) return false;
    if (TypeOf(target->DomainElement()->Manifest()) != GameElementType::Decks && IsLockedElement(*target)) return false;
    bool any = false;
    for (SceneElement* element : dragged) {
        if (!Live(element) || IsLockedElement(*element)) continue;
        any = true;
        if (!CanBeCombined(element, target)) return false;
    }
    return any;
}

bool GameElements::CanBeCombined(SceneElement* dragged, SceneElement* target) const {
    if (!Live(dragged) || !Live(target) || dragged == target) return false;
    auto d = GetRepresentativeElementInfo(*dragged);
    auto t = GetRepresentativeElementInfo(*target);
    if (!d || !t) return false;
    // Restricts the dragged side only; the target is held to it through the comparison of the
    // representative kinds below.
    switch (d->ElementType) {
        case GameElementType::Cards:
        case GameElementType::Tiles:
        case GameElementType::Tokens:
        case GameElementType::RandomElement:
            break;
        default:
            return false;
    }
    if (d->TokenType == TokenType::Vertical) return false;
    if (d->ElementType == GameElementType::RandomElement && d->Representation != RepresentationType::FlatReconstruction)
        return false;
    GameElementType r = RepresentativeType(*dragged->DomainElement(), *d);
    GameElementType s = RepresentativeType(*target->DomainElement(), *t);
    if (r != s) return false;
    // Cards and tiles of matching size combine even when their element ids differ. A mismatch is
    // not yet a refusal, as the tests below may still accept the pair.
    if ((r == GameElementType::Cards || r == GameElementType::Tiles) && d->BoundingBox &&
        d->BoundingBox->IsMatch(t->BoundingBox.get(), 0.15f))
        return true;
    // Answers before the element ids are compared, so random elements of the same inner kind may
    // join under different ids, except tokens.
    if (d->ElementType == GameElementType::RandomElement)
        return dynamic_cast<const RandomElement*>(dragged->DomainElement().get()) && r != GameElementType::Tokens &&
               d->RandomElementInfo;
    return d->ElementId == t->ElementId;
}

std::shared_ptr<ManifestInfo> GameElements::GetRepresentativeElementInfo(const SceneElement& element) const {
    auto domain = element.DomainElement();
    if (!domain) return nullptr;
    // A deck that has no representative falls through to the log lines and answers its own
    // manifest; CanBeCombined then refuses it as the dragged element, because Decks is not among
    // the kinds it lets through.
    if (TypeOf(domain->Manifest()) != GameElementType::Decks) return domain->Manifest();
    auto deck = std::dynamic_pointer_cast<Deck>(domain);
    if (deck)
        if (auto representative = deck->RepresentativeElement()) return representative->Manifest();
    Log::Warn("Element {0}, id {1}, is Deck type.");
    if (deck) {
        const auto& state = deck->DeckState();
        Log::Warn(Format("Deck cast result not null. Elements {0}", state ? state->Elements().size() : 0));
    } else {
        Log::Warn("Deck cast result is null");
    }
    Log::Error("Element is not a Deck!");
    return domain->Manifest();
}

// Callers must tell two cases apart: an empty list is a deck without state or members, while no
// value means that the manifest says deck but the class does not.
std::optional<std::vector<int32_t>> GameElements::GetContent(const Element& element) const {
    if (TypeOf(element.Manifest()) != GameElementType::Decks) return std::vector<int32_t>{element.Id()};
    auto* deck = dynamic_cast<const Deck*>(&element);
    if (!deck) return std::nullopt;
    const auto& state = deck->DeckState();
    return state ? state->Elements() : std::vector<int32_t>{};
}

}  // namespace cv
