#pragma once
// The injection container of the composition root. Every component is bound by the type its
// consumers declare (and, where given, a name) to one of: a shared instance made on first
// injection (singleton), a new instance for every injection (made by the container, a factory
// or an instance provider), or an existing object (value).
//
// A class made by the container takes its injections in its constructor: it is constructed
// from `Injector&` when it has such a constructor, else default-constructed. When it has a
// `PostConstruct()` member, that runs right after construction, once the object is complete
// (a singleton is not yet visible to others while it runs).
//
// An optional look-up (TryGet) that finds nothing is noted: the composition test reads the
// notes of the running client (Misses) and fails on any it does not expect.
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/compose/IInstanceProvider.h"
#include "platform/compose/InjectionException.h"
#include "platform/compose/InjectionName.h"
#include "base/TypeNames.h"

namespace cv {

class Injector {
public:
    Injector() = default;
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    // Made objects go in the reverse order of their making.
    ~Injector();

    // Consumers of I get one shared instance of C, made on first injection.
    template <class I, class C = I>
    void BindSingleton(InjectionName name = {}) {
        static_assert(std::is_base_of_v<I, C> || std::is_same_v<I, C>);
        Add<I>(name, Lifetime::Singleton, [](Injector& injector) { return Make<I, C>(injector); });
    }

    // Every injection of I gets a new instance of C.
    template <class I, class C = I>
    void BindPerInjection(InjectionName name = {}) {
        static_assert(std::is_base_of_v<I, C> || std::is_same_v<I, C>);
        Add<I>(name, Lifetime::PerInjection, [](Injector& injector) { return Make<I, C>(injector); });
    }

    // Consumers of T get this existing object.
    template <class T>
    void BindValue(std::shared_ptr<T> value, InjectionName name = {}) {
        if (!value) throw InjectionException("Cannot bind " + ShortTypeName<T>() + " to no object");
        auto& binding = Add<T>(name, Lifetime::Value, nullptr);
        binding.Instance = std::static_pointer_cast<void>(std::shared_ptr<T>(std::move(value)));
    }

    // A binding made by a factory of the caller's.
    template <class T>
    void BindFactory(std::function<std::shared_ptr<T>(Injector&)> factory, bool singleton, InjectionName name = {}) {
        Add<T>(name, singleton ? Lifetime::Singleton : Lifetime::PerInjection,
               [factory = std::move(factory)](Injector& injector) { return std::static_pointer_cast<void>(factory(injector)); });
    }

    // Every injection of T gets the next instance of the provider; fails with
    // InjectionException when it makes none.
    template <class T>
    void BindProvider(std::shared_ptr<IInstanceProvider> provider, InjectionName name = {}) {
        if (!provider) throw InjectionException("Cannot bind " + ShortTypeName<T>() + " to no provider");
        Add<T>(name, Lifetime::PerInjection, [provider = std::move(provider)](Injector&) {
            auto made = provider->GetInstance<T>();
            if (!made) throw InjectionException("The provider of " + ShortTypeName<T>() + " made no instance");
            return std::static_pointer_cast<void>(made);
        });
    }

    template <class T>
    bool HasBinding(InjectionName name = {}) const {
        return _bindings.count(Key{typeid(T), name}) > 0;
    }

    template <class T>
    void Unbind(InjectionName name = {}) {
        _bindings.erase(Key{typeid(T), name});
    }

    // The bound object; fails with InjectionException when T (under that name) is unbound.
    template <class T>
    std::shared_ptr<T> Get(InjectionName name = {}) {
        return std::static_pointer_cast<T>(Resolve(Key{typeid(T), name}, ShortTypeName<T>()));
    }

    // The bound object, or null when T (under that name) is unbound or its binding makes
    // none; either is noted as a miss.
    template <class T>
    std::shared_ptr<T> TryGet(InjectionName name = {}) {
        std::shared_ptr<T> found;
        if (HasBinding<T>(name)) found = Get<T>(name);
        if (!found) NoteMiss(Key{typeid(T), name}, typeid(T));
        return found;
    }

    // What optional look-ups found nothing so far, once each, in the order first missed:
    // "Type" or "Type named NAME".
    const std::vector<std::string>& Misses() const { return _missNames; }

    // Makes an object of C with its injections, bound or not: the way commands and mediators
    // are made.
    template <class C>
    static std::shared_ptr<C> Construct(Injector& injector) {
        std::shared_ptr<C> made;
        if constexpr (std::is_constructible_v<C, Injector&>) made = std::make_shared<C>(injector);
        else made = std::make_shared<C>();
        if constexpr (requires(C& c) { c.PostConstruct(); }) made->PostConstruct();
        return made;
    }

private:
    enum class Lifetime { Singleton, PerInjection, Value };

    struct Key {
        std::type_index Type;
        InjectionName Name;
        auto operator<=>(const Key&) const = default;
    };

    struct Binding {
        Lifetime Kind = Lifetime::Singleton;
        std::function<std::shared_ptr<void>(Injector&)> Factory;
        std::shared_ptr<void> Instance;
        std::string Description;
    };

    template <class I, class C>
    static std::shared_ptr<void> Make(Injector& injector) {
        std::shared_ptr<I> made = Construct<C>(injector);
        return std::static_pointer_cast<void>(made);
    }

    template <class T>
    Binding& Add(const InjectionName& name, Lifetime kind, std::function<std::shared_ptr<void>(Injector&)> factory) {
        auto& binding = _bindings[Key{typeid(T), name}];
        binding = Binding{kind, std::move(factory), nullptr, ShortTypeName<T>() + (name.IsNone() ? "" : " named " + name.Text)};
        return binding;
    }

    std::shared_ptr<void> Resolve(const Key& key, const std::string& typeName);
    // A miss already noted costs a look-up and no allocation.
    void NoteMiss(const Key& key, const std::type_info& type);

    std::map<Key, Binding> _bindings;
    std::set<Key> _constructing;
    std::vector<std::shared_ptr<void>> _made;
    std::set<Key> _missed;
    std::vector<std::string> _missNames;
};

}  // namespace cv
