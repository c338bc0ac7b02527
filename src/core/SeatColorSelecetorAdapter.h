/*
 * Supplies a fixed table from seat colour to RGBA through the ColorAdapter interface.
 */
#pragma once
// The seat palette with Black darker, for the colour selector.
#include "core/ColorAdapter.h"

namespace cv {

class SeatColorSelecetorAdapter final : public ColorAdapter {
public:
    // The reference points into this adapter and must not outlive it.
    const Scheme& ColorScheme() const override { return _scheme; }

private:
    // Components run from 0 to 1, so Red's 0.78 is about 199 of 255.
    const Scheme _scheme = {
        {SeatColor::White, {1, 1, 1, 1}},
        {SeatColor::Yellow, {0.91f, 0.76f, 0, 1}},
        {SeatColor::Red, {0.78f, 0.12f, 0.12f, 1}},
        {SeatColor::Blue, {0.18f, 0.47f, 0.83f, 1}},
        {SeatColor::Green, {0.24f, 0.62f, 0.12f, 1}},
        {SeatColor::Black, {0.24f, 0.24f, 0.24f, 1}},
        {SeatColor::Brown, {0.37f, 0.22f, 0.12f, 1}},
        {SeatColor::Purple, {0.43f, 0.1f, 0.65f, 1}},
        {SeatColor::Unknown, {1, 0.51f, 0.02f, 1}},
    };
};

}  // namespace cv
