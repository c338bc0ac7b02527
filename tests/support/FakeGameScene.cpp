/*
 * Answers a colour id by casting it to SeatColor and copying the palette colour's channels into a
 * Vec4.
 */
#include "support/FakeGameScene.h"

#include "core/color/SeatColorAdapter.h"

namespace cv::test {

Vec4 FakeGameScene::GetColorById(int32_t colorId) {
    static const SeatColorAdapter palette;
    const Color c = palette.ToColor(static_cast<SeatColor>(colorId));
    return Vec4(c.r, c.g, c.b, c.a);
}

}  // namespace cv::test
