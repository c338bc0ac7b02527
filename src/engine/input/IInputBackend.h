#pragma once
// Where the input of a frame comes from: a window back end reads the platform's events, the
// scripted back end of the tests replays what a test queued. Polled once at the start of
// every frame, before anything reads the input.
namespace cv {

class Input;

class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    // Hands the events that arrived since the last poll to the input state.
    virtual void Poll(Input& input) = 0;
};

}  // namespace cv
