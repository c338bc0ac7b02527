#pragma once
// The desktop twin of the steps menu: the same items, shown by a desktop steps view asked of
// the phone's steps window (the desktop window id exists, but no panel builds this menu).
#include <memory>

#include "engine/scene/EngineMath.h"
#include "ui/menus/PopupMenuBase.h"

namespace cv {

class MenuService;

class StepsMenu final : public PopupMenuBase {
public:
    bool Build(const std::shared_ptr<MenuService>& service, const Vec2& position);
};

}  // namespace cv
