#pragma once
// Turns the mesh of its object into a sphere of a radius, and its faces inward, when it
// starts: the sky dome seen from inside. The object's mesh is shared, so it works on a copy
// of its own, which then becomes the object's mesh.
#include "engine/runtime/Behaviour.h"

namespace cv {

class Spherify final : public Behaviour {
public:
    Spherify() = default;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    // Every vertex is moved to its direction from the origin times the radius.
    bool MakeSpherized = false;
    // The triangle list is reversed as a whole, which turns every face around.
    bool InvertNormals = true;

protected:
    void Start() override;

private:
    float _radius = 0.5f;
};

}  // namespace cv
