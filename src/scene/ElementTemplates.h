#pragma once
// The built-in object templates of the table's elements, cursor and view, and the component
// kinds they and the scene build name: the loading placeholder ("scene/catalog/Placeholder"),
// a counter's widget ("elements/CounterWidget"), the local cursor ("scene/cursor/LocalCursor"),
// and the kinds "SelectionFrameView" and "SceneView" that the scene build's selection frame
// and scene view commands add. Registering again changes nothing; a test that reset the
// engine's templates registers them anew.
namespace cv {

class ElementTemplates {
public:
    static void Register();
};

}  // namespace cv
