#pragma once
// Typed reads of an untyped parameter list (the model's system notices carry one): the entry
// at an index when it holds exactly that kind, else none. A missing entry and one of another
// kind read alike, so a caller refuses both before it uses the value.
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

// A shared object of kind T at the index, or null.
template <class T>
std::shared_ptr<T> ParameterAs(const std::vector<std::any>& parameters, size_t index) {
    if (index >= parameters.size()) return nullptr;
    if (const auto* held = std::any_cast<std::shared_ptr<T>>(&parameters[index])) return *held;
    return nullptr;
}

// A plain value of kind T at the index, or none.
template <class T>
std::optional<T> ValueParameterAs(const std::vector<std::any>& parameters, size_t index) {
    if (index >= parameters.size()) return std::nullopt;
    if (const auto* held = std::any_cast<T>(&parameters[index])) return *held;
    return std::nullopt;
}

}  // namespace cv
