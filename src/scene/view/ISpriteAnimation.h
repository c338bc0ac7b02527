#pragma once
// A sprite animation of the overlay: a run of sprite frames that can be rewound and played.
namespace cv {

class ISpriteAnimation {
public:
    virtual ~ISpriteAnimation() = default;
    virtual void ResetToBeginning() = 0;
    virtual void Play() = 0;
};

}  // namespace cv
