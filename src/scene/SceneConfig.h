#pragma once
// Clearances of the table scene, in scene units.
namespace cv {

struct SceneConfig {
    // The height an element view adds to the box collider of a card-like element, so that
    // cards stacked flat still touch through their colliders.
    static constexpr float COLLIDER_BOUNDS_GAP = 0.04f;
    // The clearance above and below a deck made by a drop onto a single card.
    static constexpr float COLLIDER_GAP = 0.065f;
};

}  // namespace cv
