#pragma once
// What a transform tells about its moves: each change of its world pose (its own, a parent's
// or a new parent), right after the world pose was recomputed. An observer only takes note
// (the physics back end lists what it must push); it changes no transform while it is told.
namespace cv {

class Transform;

class ITransformObserver {
public:
    virtual void TransformMoved(const Transform& transform) = 0;

protected:
    ~ITransformObserver() = default;
};

}  // namespace cv
