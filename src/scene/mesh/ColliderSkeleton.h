#pragma once
// The compound-collider record of an element description: a named list of convex parts, each
// a small mesh in the binary format of MeshSerializer, carried as Base64 text. As JSON:
//   {"Name": "...", "Colliders": [{"Name": "Base", "Bytes": "<Base64>"}, ...]}
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/json/Json.h"

namespace cv {

// One part: its name becomes the name of its scene object.
struct ColliderBone {
    std::string Name;
    std::string Bytes;

    ColliderBone() = default;
    ColliderBone(std::string name, std::string bytes) : Name(std::move(name)), Bytes(std::move(bytes)) {}

    CV_JSON_MEMBERS();
};

struct ColliderSkeleton {
    std::string Name;
    // The parts, in building order.
    std::vector<ColliderBone> Colliders;

    ColliderSkeleton() = default;
    explicit ColliderSkeleton(std::string name) : Name(std::move(name)) {}

    // The record as JSON text.
    std::string GetSerializedSkeleton() const;
    // The record of a JSON text; JsonParseError for text that does not parse or holds a
    // value of the wrong type, null for a text of no record ("null").
    static std::shared_ptr<ColliderSkeleton> Parse(std::string_view text);

    CV_JSON_MEMBERS();
};

}  // namespace cv
