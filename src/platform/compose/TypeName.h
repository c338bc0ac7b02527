#pragma once
// Readable class names for the composition kit's log lines ("Command StartupCommand failed").
#include <string>
#include <typeinfo>

namespace cv {

// The demangled name of a type without the "cv::" namespace.
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

}  // namespace cv
