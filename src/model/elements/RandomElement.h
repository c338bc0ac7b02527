#pragma once
#include <memory>

#include "model/elements/Element.h"

namespace cv {

struct ManifestInfo;

// An element that stands for one element drawn from a group of descriptions.
class RandomElement : public Element {
public:
    // Flipping needs interaction, no lock, a group and a group of cards, tiles, tokens or
    // game pieces.
    bool AllowFlip() override;
    // The description of the group's first element among the setup's descriptions, or null.
    std::shared_ptr<ManifestInfo> GetElementManifest() const;
};

}  // namespace cv
