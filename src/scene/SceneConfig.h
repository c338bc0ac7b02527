#pragma once
// Clearances of the table scene, in scene units.
namespace cv {

struct SceneConfig {
    // The height an element view adds to the box collider of a card-like element, so that
    // cards stacked flat still touch through their colliders.
    static constexpr float COLLIDER_BOUNDS_GAP = 0.04f;
};

}  // namespace cv
