#pragma once
// Opens the colour selector for a request and hands the colour picked to the request's own
// signal.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IWindowsManager;
class Injector;
struct ColorSelectorData;

class ShowColorSelectorCommand : public Command {
public:
    explicit ShowColorSelectorCommand(Injector& injector);
    void Execute(const std::shared_ptr<ColorSelectorData>& data);

private:
    std::shared_ptr<IWindowsManager> _windows;
};

}  // namespace cv
