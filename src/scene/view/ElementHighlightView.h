#pragma once
// The drop-target highlight of an element: while something dragged rests over it, the element
// lights up orange after a delay (half a second over a deck, so a quick pass over a deck shows
// nothing; longer elsewhere), and goes dark one frame after the drag moves off, so moving
// back within that frame keeps it lit. The delays are routines of this view and die with it.
// Main thread only.
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"

namespace cv {

class SceneElement;

class ElementHighlightView : public Behaviour {
public:
    // RGB 255, 131, 1.
    static constexpr Vec4 HighlightColor{1.0f, 131.0f / 255, 1.0f / 255, 1.0f};
    static constexpr float DeckHighlightTime = 0.5f;
    static constexpr float ElementHighlightTime = 1.25f;

    // Seconds a requested highlight waits before it shows.
    virtual float GetHighlightTime() const;
    virtual ElementHighlightView* Init(SceneElement& element);
    // Asks for the highlight after the delay, or withdraws it (a shown one goes a frame later).
    virtual void SetHighlight(bool on);
    // Shows the highlight at once and withdraws it on the next frame.
    void SetHighlightImmediate();
    bool IsHighlighted() const { return _isHighlighted; }

protected:
    virtual void InnerSetHighlight(bool on);
    // Null when missing or destroyed.
    SceneElement* Element() const { return _element.Get(); }

    bool _isHighlighted = false;

private:
    Routine SetAfterDelay();
    Routine ResetNextFrame();
    // Every routine of one kind stops together; a second request starts a second one.
    static void StopAll(std::vector<RoutineHandle>& routines);
    void Track(std::vector<RoutineHandle>& routines, RoutineHandle routine);

    Handle<SceneElement> _element;
    std::vector<RoutineHandle> _setRoutines;
    std::vector<RoutineHandle> _resetRoutines;
};

}  // namespace cv
