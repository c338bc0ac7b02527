#pragma once
// Conversions between the vectors of the service records and the engine's vectors, and the
// player of an id.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "service/records/Vector2.h"
#include "service/records/Vector3.h"

namespace cv {

class Model;
class Player;

class GeneralExtensions {
public:
    static Vec3 ToEngineVector3(const Vector3& v) { return {v.X, v.Y, v.Z}; }
    // A missing vector gives the zero vector.
    static Vec3 ToEngineVector3(const std::optional<Vector3>& v) { return v ? ToEngineVector3(*v) : Vec3(0); }
    static Vector3 ToModelVector3(const Vec3& v) { return {v.x, v.y, v.z}; }
    // (X, Y, 0).
    static Vec3 ToEngineVector2(const Vector2& v) { return {v.X, v.Y, 0}; }
    static Vec3 ToEngineVector2(const std::optional<Vector2>& v) { return v ? ToEngineVector2(*v) : Vec3(0); }
    // Same length and order; a missing entry gives (0, 0).
    static std::vector<Vec2> ToEngineVector2(const std::vector<std::optional<Vector2>>& points);
    static std::vector<Vec2> ToEngineVector2(const std::vector<Vector2>& points);
    static Vector2 ToModelVector2(const Vec2& v) { return {v.x, v.y}; }
    static float GetX(const std::optional<Vector3>& v) { return v ? v->X : 0; }
    static float GetY(const std::optional<Vector3>& v) { return v ? v->Y : 0; }
    static float GetZ(const std::optional<Vector3>& v) { return v ? v->Z : 0; }
    // None without an id; otherwise the first player of the model's list with that id.
    static std::shared_ptr<Player> PlayerById(const Model* model, std::optional<int32_t> playerId);
};

}  // namespace cv
