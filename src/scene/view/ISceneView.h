#pragma once
// The scene view: the dispatcher of the table's input signals, added to the scene object by
// the scene build. Its own class comes with the scene's input.
namespace cv {

class ISceneView {
public:
    virtual ~ISceneView() = default;
};

}  // namespace cv
