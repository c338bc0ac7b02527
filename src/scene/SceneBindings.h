#pragma once
// The table scene's part of the composition root: the client's material templates and their
// shaders, the built-in templates of the scene's scaffolding and of its elements, cursor and
// view, and the bind steps of the scene's rows built so far (the mesh factory, the camera and
// view creation signals, the skybox command, the element factory, the local cursor and its
// controller, the hover and selection controllers). The entry of the application and the test
// fixtures call Provide once, before a context starts; calling it again changes nothing.
namespace cv {

class SceneBindings {
public:
    static void Provide();
};

}  // namespace cv
