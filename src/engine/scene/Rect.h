#pragma once
// A rectangle of four floats. What they mean is the user's: a screen area by corner and
// size, or the table camera's position limits, whose Width and Height hold the greatest
// coordinates, not extents.
namespace cv {

struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const Rect&) const = default;
};

}  // namespace cv
