#pragma once
#include <stdexcept>

namespace cv {

// Asking the container for what it cannot give: a type without a binding, or a singleton
// whose construction needs itself.
class InjectionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cv
