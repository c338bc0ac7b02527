/*
 * Turns the collider records into JSON and back through the converter held by Config. The parts'
 * bytes pass through as text and are not decoded here.
 */
#include "scene/mesh/ColliderSkeleton.h"

#include "model/Config.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(ColliderBone, Name, Bytes)
CV_JSON_RECORD(ColliderSkeleton, Name, Colliders)

std::string ColliderSkeleton::GetSerializedSkeleton() const { return Config::Instance().JsonConverter()->From(*this); }

std::shared_ptr<ColliderSkeleton> ColliderSkeleton::Parse(std::string_view text) {
    return Config::Instance().JsonConverter()->To<ColliderSkeleton>(text);
}

}  // namespace cv
