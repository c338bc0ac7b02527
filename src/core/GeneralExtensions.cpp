/*
 * Converts lists of service points to engine vectors and finds a model's player by id, working
 * from the arguments alone and keeping no state.
 */
#include "core/GeneralExtensions.h"

#include "model/Model.h"
#include "model/players/Player.h"

namespace cv {

std::vector<Vec2> GeneralExtensions::ToEngineVector2(const std::vector<std::optional<Vector2>>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(p ? Vec2(p->X, p->Y) : Vec2(0));
    return out;
}

std::vector<Vec2> GeneralExtensions::ToEngineVector2(const std::vector<Vector2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.emplace_back(p.X, p.Y);
    return out;
}

std::shared_ptr<Player> GeneralExtensions::PlayerById(const Model* model, std::optional<int32_t> playerId) {
    if (!model || !playerId) return nullptr;
    // Null entries in the player list are skipped, so a gap there is not dereferenced.
    for (const auto& player : model->Players())
        if (player && player->Id() == *playerId) return player;
    return nullptr;
}

}  // namespace cv
