#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/states/ContainerStateInfo.h"
#include "model/elements/Element.h"
#include "model/containers/IContainer.h"
#include "model/events/INotificationPropertyObserver.h"

namespace cv {

struct DeckBehaviourInfo;
struct ManifestInfo;

// A stack of cards. The child list runs from the bottom of the stack to its top while the
// bottom face is 0 (the last child is the top card); otherwise the first child is the top
// card. Cards are taken from the top or the bottom, put on the top or under the stack, and
// shuffled, each through its deck command.
//
// The deck keeps its child elements in a cache for the permission queries the menus ask;
// any marked change of the deck's state drops it. The count queries also write the counts
// the menus offer into the deck's own deck behaviour.
class Deck : public cv::Element, public IContainer, public INotificationPropertyObserver {
public:
    using ElementList = std::vector<std::shared_ptr<cv::Element>>;

    Deck();
    // The state may outlive the holder (a command or an event keeps it): it stops telling it.
    ~Deck() override;

    // The deck's own record; never null.
    const std::shared_ptr<ContainerStateInfo>& DeckState() const { return _state; }

    // Writing copies bottom face, deck id, position, rotation, scale, seat and lock into the
    // deck's record (null resets them); visibility and physics are not copied.
    std::shared_ptr<ElementStateInfo> State() const override { return _state; }
    void SetState(std::shared_ptr<ElementStateInfo> state) override;
    std::string StateToString() const override;
    // A null text does nothing; text that yields no record (empty, "null") resets the state,
    // scale included, and empties the deck; malformed text raises JsonParseError and changes
    // nothing. The values read count as unchanged.
    void StateFromString(std::optional<std::string_view> text) override;
    // The current player may act, the deck has a persistent id (0 or more) and is free for
    // the current player's control. A deck with a temporary id refuses every pop and push.
    bool AllowInteract() override;
    // The top card, or null (no model, no children, or the top id has no element).
    std::shared_ptr<cv::Element> RepresentativeElement() override;
    // Every deck is drawn as a flat reconstruction, whatever the description says.
    void SetManifest(std::shared_ptr<ManifestInfo> manifest) override;

    std::shared_ptr<cv::Element> Element() override { return Self(); }
    int32_t Count() const override { return static_cast<int32_t>(_state->Elements().size()); }
    const std::vector<int32_t>& Elements() const override { return _state->Elements(); }
    bool CanPop() override { return AllowInteract(); }
    // PopN(1) when the deck allows interaction.
    std::optional<std::vector<int32_t>> Pop() override;
    // Takes up to `total` cards (at least one) from the top, the top card first.
    std::optional<std::vector<int32_t>> PopN(int32_t total) override;
    // The same from the bottom of the stack.
    std::optional<std::vector<int32_t>> PopNFromBack(int32_t total) override;

    // The elements taken, in the order taken; empty when refused.
    ElementList PopElements(int32_t size);
    ElementList PopAllElements();

    // Puts the cards on the top (PushToBack: under the stack) and deselects them; true when
    // the command ran.
    bool Push(const ElementList& elements);
    bool PushToBack(const ElementList& elements);
    // Shuffles once the current player holds the deck's selection (selecting it first when
    // nobody does); true when the command ran.
    bool Shuffle();

    // Permission queries over the cards' deck behaviours. Card ids without an element in
    // the model are left out.
    bool IsElementsAllowDeal();
    bool IsElementsAllowDraw();
    bool IsElementsAllowDrawUpTo();
    bool IsElementsAllowDealUpTo();
    bool IsElementsAllowShuffle();
    bool IsElementsAllowFlip();
    bool IsElementsAllowRotate();
    bool IsElementsAllowChangeLock();
    bool IsElementsAllowSelect();
    bool IsElementsAllowTake();

    // Drops the cache.
    void OnPropertyChanged() override { ClearElementsCache(); }
    void AddElementsToDeckBehaviour() {}

private:
    void SetDeckState(const std::shared_ptr<ContainerStateInfo>& state);
    bool IsHandAllowed() const;
    // The deck's own deck behaviour, which the count queries rewrite; never null.
    DeckBehaviourInfo* OwnDeckBehaviour();
    const ElementList& LoadElementsCache();
    void ClearElementsCache() { _elementsCache.reset(); }
    bool PushTo(const ElementList& elements, bool toBack);
    std::optional<std::vector<int32_t>> PopFrom(int32_t total, bool fromBack);

    std::optional<ElementList> _elementsCache;
    std::shared_ptr<ContainerStateInfo> _state;
};

}  // namespace cv
