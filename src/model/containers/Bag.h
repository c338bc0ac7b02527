#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "model/containers/ContainerBase.h"
#include "service/records/ManifestEnums.h"

namespace cv {

struct ContainerBehaviourInfo;

// A bag of tokens, dice, cards and the like. Drawing from a bag always takes children at
// random and needs no selection; how many may be dealt, drawn or taken is the bag behaviour
// of its children.
class Bag : public ContainerBase {
public:
    Bag() = default;

    // Every element is of a kind a bag holds (cards, dice, game pieces, tiles, tokens,
    // counters, picture counters, vertical tokens) and is not locked; true for none.
    bool CanPush(const ElementList& elements) override;
    // PopN(1) when CanPop().
    std::optional<std::vector<int32_t>> Pop() override;
    // PopNFiltered(total, no filter).
    std::optional<std::vector<int32_t>> PopN(int32_t total) override;
    // Draws up to `total` children at random, only of the listed kinds when a filter is
    // given; the ids drawn, or nullopt when refused or nothing was drawn.
    std::optional<std::vector<int32_t>> PopNFiltered(int32_t total,
                                                     const std::optional<std::vector<GameElementType>>& filter);

    // True when no child's bag behaviour denies the operation; true for an empty bag.
    // Child ids without an element in the model are skipped.
    bool IsElementsAllowDeal();
    bool IsElementsAllowDraw();
    bool IsElementsAllowDrawUpTo();
    bool IsElementsAllowDealUpTo();

private:
    bool EveryChildAllows(bool (*allowed)(const ContainerBehaviourInfo*));
};

}  // namespace cv
