#pragma once
// The avatars of the seated players, as a toast asks for them: the players' HUD camera
// panel implements it, and a toast looks for that panel among the scene's objects.
#include <memory>

#include "service/records/SeatColor.h"

namespace cv {

class Texture2D;

class ISeatAvatars {
public:
    virtual ~ISeatAvatars() = default;
    // The avatar of the seat of that colour, or none.
    virtual std::shared_ptr<Texture2D> GetAvatarBySeatColor(SeatColor seatColor) = 0;
};

}  // namespace cv
