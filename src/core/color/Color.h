#pragma once
// A display colour with float channels, 0 to 1.
namespace cv {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // The engine's near-equality: squared distance of the four channels below 1e-10.
    friend bool operator==(const Color& x, const Color& y) {
        float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
};

}  // namespace cv
