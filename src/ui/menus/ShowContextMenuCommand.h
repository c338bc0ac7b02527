#pragma once
// Opens the radial menu a request names, unless an element on the table is still moving (a
// menu built then would act on elements in mid-flight). The click sounds only when a menu
// opened.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IAudioManager;
class IGameScene;
class ILocalizer;
class IRadialMenus;
class Injector;
class MenuService;
struct ContextMenuData;

class ShowContextMenuCommand : public Command {
public:
    explicit ShowContextMenuCommand(Injector& injector);

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<IRadialMenus> Menus;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<cv::MenuService> MenuService;

    void Execute(const std::shared_ptr<ContextMenuData>& request);
};

}  // namespace cv
