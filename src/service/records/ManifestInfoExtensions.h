#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "service/records/ManifestInfo.h"
#include "service/records/Vector3.h"

namespace cv {

// Whether element descriptions may be stacked into a deck or grouped into a random element.
class ManifestInfoExtensions {
public:
    // Sizes of the 3D models of the service's library of game pieces, keyed by the prefix of
    // their model names (lower case), in lookup order: the first matching row wins.
    static const std::vector<std::pair<std::string, Vector3>>& PrefabBoundingBoxes();

    // Same description id; or, for cards, tiles and horizontal tokens of one kind, bounding
    // boxes that match within 0.15 on every axis.
    static bool CanCombineToDeck(const ManifestInfo* source, const ManifestInfo* target);
    // Same kind (and token, piece or dice type), never counters; then either combinable into
    // a deck or of matching (adapted) bounding boxes. Adapts both descriptions in place.
    static bool CanCombineToRandomElement(ManifestInfo* source, ManifestInfo* target);
    // Gives a library game piece the bounding box of its model from PrefabBoundingBoxes,
    // scaled by the description's Scale (when neither 0 nor 1). Changes the description in
    // place and returns it; null stays null.
    static ManifestInfo* AdaptBoundingBox(ManifestInfo* manifest);

    static bool CanCombineToDeck(const std::shared_ptr<ManifestInfo>& source, const std::shared_ptr<ManifestInfo>& target) {
        return CanCombineToDeck(source.get(), target.get());
    }
    static bool CanCombineToRandomElement(const std::shared_ptr<ManifestInfo>& source,
                                          const std::shared_ptr<ManifestInfo>& target) {
        return CanCombineToRandomElement(source.get(), target.get());
    }
    static std::shared_ptr<ManifestInfo> AdaptBoundingBox(const std::shared_ptr<ManifestInfo>& manifest) {
        AdaptBoundingBox(manifest.get());
        return manifest;
    }

    // The lookup key of a prefab description: the file name of Prefab.Uri without extension,
    // ".", and Prefab.Name; lower case and trimmed. Empty when the description is not adapted.
    static std::string PrefabKey(const ManifestInfo& manifest);
};

}  // namespace cv
