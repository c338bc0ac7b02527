/*
 * Provides a two-component float vector with basic arithmetic, distance and a JSON form.
 */
#pragma once
#include "service/json/Json.h"

namespace cv {

// Points of snap areas and outlines.
struct Vector2 {
    float X = 0;
    float Y = 0;

    Vector2() = default;
    Vector2(float x, float y) : X(x), Y(y) {}

    friend Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.X - b.X, a.Y - b.Y}; }
    // Compares exactly, with no tolerance, so results of different calculations may be unequal; a
    // NaN component makes a vector unequal even to itself.
    friend bool operator==(const Vector2& a, const Vector2& b) { return a.X == b.X && a.Y == b.Y; }

    float Magnitude() const;
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

    CV_JSON_MEMBERS();
};

}  // namespace cv
