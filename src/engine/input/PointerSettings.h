#pragma once
// When a press becomes a drag, a click, a double click or a long press. Distances are screen
// pixels from where the press went down; a mouse is finer than a finger.
namespace cv {

struct PointerSettings {
    // Moving further than this starts a drag.
    float MouseDragThreshold = 4;
    float TouchDragThreshold = 40;
    // Moving further than this means the release is no click and no long press follows.
    float MouseClickThreshold = 10;
    float TouchClickThreshold = 40;
    // Seconds between two clicks on one object that make a double click.
    float DoubleClickTime = 0.25f;
    // Seconds a press must be held in place to become a long press.
    float LongPressTime = 0.5f;
    // Seconds the mouse must rest on an object, with no button down, for its tooltip.
    float TooltipDelay = 1.0f;
};

}  // namespace cv
