#pragma once
// Captures of the whole screen, for pictures that leave the device (the bug report's
// screenshot). A capture is asked for during a frame and read back at that frame's end, after
// the render step and the GUI pass have drawn everything and before the window presents
// (swaps) the frame, so the picture is exactly what the frame shows. Requests of one frame
// share one read-back. The picture has the screen's size (Screen::Width() x Screen::Height()),
// rows from the top; the null back end gives a blank frame of that size (the colour the screen
// was cleared to). ImageEncoder makes the JPEG of a picture. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

namespace cv {

class Texture2D;

class ScreenCapture {
public:
    // Gets the picture, or null when the screen has no size or cannot be read (logged).
    using Callback = std::function<void(const std::shared_ptr<Texture2D>&)>;

    // Asks for the screen as the current frame shows it; outside a frame, as the next one does.
    static void Request(Callback onCaptured);
    // The requests that wait for their frame's end.
    static size_t Pending();
    // Reads the whole screen now into a new RGB texture of the screen's size; null (logged)
    // when the screen has no size or the back end cannot read it.
    static std::shared_ptr<Texture2D> ReadScreen();
};

}  // namespace cv
