#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/json/Json.h"

namespace cv {

// Positions, rotations (angles), scales and bounding boxes of the service records.
struct Vector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    Vector3() = default;
    Vector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend Vector3 operator*(const Vector3& a, float value) { return {a.X * value, a.Y * value, a.Z * value}; }

    // Every component differs by strictly less than delta.
    bool IsMatch(const Vector3& compareTo, float delta = 0.001f) const;
    bool IsMatch(const Vector3* compareTo, float delta = 0.001f) const { return compareTo && IsMatch(*compareTo, delta); }

    // Equal components in the floating-point sense, where two NaN count as equal.
    bool Equals(const Vector3& other) const;
    friend bool operator==(const Vector3& a, const Vector3& b) { return a.Equals(b); }
    int32_t GetHashCode() const;
    // "X: 1.000, Y: 2.500, Z: 0.000"
    std::string ToString() const;
    std::array<float, 3> ToArray() const { return {X, Y, Z}; }

    CV_JSON_MEMBERS();
};

}  // namespace cv
