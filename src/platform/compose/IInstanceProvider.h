#pragma once
// What the container asks for an instance of a type when the binding hands the making to a
// provider (Injector::BindProvider): each injection gets what the provider makes next.
#include <any>
#include <memory>
#include <typeinfo>

#include "base/Errors.h"
#include "base/TypeNames.h"

namespace cv {

class IInstanceProvider {
public:
    virtual ~IInstanceProvider() = default;

    // The next instance for an injection of `type`, as a std::shared_ptr of the made object's
    // own type; empty when none was made.
    virtual std::any GetInstance(const std::type_info& type) = 0;

    // The same object as a T; null when none was made, InvalidCastException when it is no T.
    template <class T>
    std::shared_ptr<T> GetInstance() {
        std::any instance = GetInstance(typeid(T));
        if (!instance.has_value()) return nullptr;
        if (auto* typed = std::any_cast<std::shared_ptr<T>>(&instance)) return *typed;
        throw InvalidCastException("The instance provided is no " + ShortTypeName<T>());
    }
};

}  // namespace cv
