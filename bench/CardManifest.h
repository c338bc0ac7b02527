#pragma once
// The description of the benchmarks' card: 100 x 200 pixels of one atlas, 6 wide, 9 deep and
// 0.03 thick.
#include <cmath>
#include <memory>

#include "service/records/ManifestInfo.h"

namespace cv::bench {

// A card of 100 x 200 pixels with `points` outline points on a rounded rectangle.
inline std::shared_ptr<ManifestInfo> CardManifest(int points) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementName = "Card";
    AtlasInfo atlas;
    atlas.Width = 1024;
    atlas.Height = 512;
    atlas.Resource = std::make_shared<ResourceInfo>();
    atlas.Resource->Id = "cards";
    for (int i = 0; i < 3; ++i) {
        Rectangle sprite;
        sprite.X = 200 * i;
        sprite.Width = 100;
        sprite.Height = 200;
        atlas.Sprites.push_back(sprite);
    }
    manifest->Atlases = {atlas};
    auto outline = std::make_shared<FlatReconstructionInfo>();
    for (int i = 0; i < points; ++i) {
        // A superellipse: straight sides with rounded corners, in either winding.
        const double a = 2 * M_PI * i / points, c = std::cos(a), s = std::sin(a);
        const double x = std::copysign(std::pow(std::fabs(c), 0.25), c),
                     y = std::copysign(std::pow(std::fabs(s), 0.25), s);
        outline->FrontVertices.emplace_back(static_cast<float>(50 + 50 * x), static_cast<float>(100 + 100 * y));
        outline->FrontUVs.emplace_back(static_cast<float>(0.5 + 0.5 * x), static_cast<float>(0.5 + 0.5 * y));
    }
    outline->TotalElements = 10;
    outline->WhiteShare = 0.2f;
    manifest->FlatReconstruction = outline;
    manifest->BoundingBox = std::make_shared<Vector3>(6, 9, 0.03f);
    return manifest;
}

}  // namespace cv::bench
