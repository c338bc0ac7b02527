/*
 * Finds or makes the object bound to a type and name, caches singletons, and records look-ups that
 * found nothing.
 */
#include "platform/compose/Injector.h"

namespace cv {

Injector::~Injector() {
    // Drops the bindings' references first, so that _made decides the order. A singleton's
    // constructor injections finish before it does, so they stand earlier in _made and go later.
    _bindings.clear();
    while (!_made.empty()) _made.pop_back();
}

std::shared_ptr<void> Injector::Resolve(const Key& key, const std::string& typeName) {
    auto it = _bindings.find(key);
    if (it == _bindings.end())
        throw InjectionException("No binding for " + typeName + (key.Name.IsNone() ? "" : " named " + key.Name.Text));
    if (it->second.Instance) return it->second.Instance;
    // If A needs B and B needs A, the second request for A finds its key already here.
    if (!_constructing.insert(key).second) throw InjectionException("Circular injection of " + it->second.Description);
    std::shared_ptr<void> made;
    Lifetime kind = it->second.Kind;
    auto factory = it->second.Factory;  // the factory may bind, so the entry may move or go
    try {
        made = factory(*this);
    } catch (...) {
        // Otherwise a later attempt would be reported as circular.
        _constructing.erase(key);
        throw;
    }
    _constructing.erase(key);
    if (kind == Lifetime::Singleton) {
        // When the factory replaced or removed its own binding, the caller still gets the object
        // but it is not cached.
        auto again = _bindings.find(key);
        if (again != _bindings.end() && again->second.Kind == Lifetime::Singleton && !again->second.Instance) {
            again->second.Instance = made;
            _made.push_back(made);
        }
    }
    return made;
}

void Injector::NoteMiss(const Key& key, const std::type_info& type) {
    if (!_missed.insert(key).second) return;
    _missNames.push_back(ShortTypeName(type) + (key.Name.IsNone() ? "" : " named " + key.Name.Text));
}

}  // namespace cv
