#pragma once
// A clip panel draws the widgets below it (down to the next panel) in order of their depth,
// clipped to its clip region when clipping is on; panels themselves are drawn in order of
// their own depth. Depths only order: raising and compacting keep the order and keep the
// numbers small. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class ClipPanel final : public Component {
public:
    ClipPanel() = default;

    int32_t Depth() const { return _depth; }
    void SetDepth(int32_t depth) { _depth = depth; }
    // Multiplies the alpha of every widget it draws (0 hides them all).
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    bool Clipping() const { return _clipping; }
    void SetClipping(bool clipping) { _clipping = clipping; }
    // Centre x, centre y, width, height, in the panel's own space.
    const Vec4& ClipRegion() const { return _clipRegion; }
    void SetClipRegion(const Vec4& region) { _clipRegion = region; }

    // The panels that are active and enabled now, in the order they became so.
    static std::vector<ClipPanel*> Active();
    // Raises an object's drawing depth by `by`: every panel of the object when its root
    // carries one, otherwise every widget of the object drawn by the panel enclosing it.
    static void RaiseDepth(GameObject& object, int32_t by);
    // Gives the active panels consecutive depths from 0 in their depth order; panels of
    // equal depth keep equal depths.
    static void CompactDepths();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int32_t _depth = 0;
    float _alpha = 1;
    bool _clipping = false;
    Vec4 _clipRegion{0, 0, 0, 0};
};

}  // namespace cv
