#pragma once
// A request for a radial menu: which menu, where on the screen it opens and what it is about
// (an element, a player, a seat or a catalog entry, as the menu of the target expects).
#include <any>
#include <cstdint>

#include "base/EnumNames.h"
#include "engine/scene/EngineMath.h"

namespace cv {

enum class ContextMenus : int32_t {
    Undefined = 0,
    PlayerMenu = 1,
    ElementMenu = 2,
    HandElementMenu = 3,
    GlobalMenu = 4,
    CatalogMenu = 5,
};

struct ContextMenuData {
    ContextMenuData(ContextMenus target, const Vec2& position, std::any context)
        : Position(position), Context(std::move(context)), Target(target) {}

    Vec2 Position;
    std::any Context;
    ContextMenus Target;
};

}  // namespace cv

CV_ENUM_NAMES(cv::ContextMenus, Undefined, PlayerMenu, ElementMenu, HandElementMenu, GlobalMenu, CatalogMenu);
