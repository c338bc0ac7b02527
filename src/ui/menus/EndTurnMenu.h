#pragma once
// The end-of-turn menu of the turn-based panel: it offers no items and opens nothing.
#include <memory>

#include "engine/scene/EngineMath.h"
#include "ui/menus/PopupMenuBase.h"

namespace cv {

class MenuService;

class EndTurnMenu final : public PopupMenuBase {
public:
    bool Build(const std::shared_ptr<MenuService>&, const Vec2&) { return false; }
};

}  // namespace cv
