#pragma once
// The table scene's built-in object templates and the component kinds they name: the loading
// placeholder ("scene/catalog/Placeholder"), a counter's widget ("elements/CounterWidget"),
// the local cursor ("scene/cursor/LocalCursor") and the selection frame
// ("scene/selection/SelectionFrame"). Registering again changes nothing; a test that reset
// the engine's templates registers them anew.
namespace cv {

class SceneTemplates {
public:
    static void Register();
};

}  // namespace cv
