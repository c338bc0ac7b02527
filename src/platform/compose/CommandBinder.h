#pragma once
// The signal-to-command binder. `Bind<S>().To<C>()` makes dispatching S create a C through
// the container and run it; several `To` run side by side, or one after another with
// `InSequence()`, each waiting until the one before has released itself. A command that
// fails, throws or never releases itself stops its sequence. `Once()` runs the binding on
// the first dispatch only and removes it when that run has finished. A command retained for
// life is kept here while its sequence goes on.
//
// Binding a signal also makes the signal an injectable singleton, when it is not bound yet.
// Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/compose/Command.h"
#include "platform/compose/Injector.h"
#include "platform/compose/Signal.h"
#include "base/TypeNames.h"

namespace cv {

class CommandBinder {
public:
    // One command of a binding. A step can also be made apart from a binding (`StepOf`), so
    // that a layer above hands it to the sequence of a layer below that cannot name it.
    struct Step {
        std::string Name;
        std::function<std::shared_ptr<Command>(Injector&)> Make;
        std::function<void(Command&, const void* payload)> Execute;
    };
    // The step of a command whose Execute takes nothing: it serves a binding of any signal.
    template <class C>
    static Step StepOf() {
        static_assert(std::is_base_of_v<Command, C>, "a bound command derives from Command");
        return Step{ShortTypeName<C>(),
                    [](Injector& injector) { return std::static_pointer_cast<Command>(Injector::Construct<C>(injector)); },
                    [](Command& command, const void*) { static_cast<C&>(command).Execute(); }};
    }
    // What one binding of a signal runs, for the tests of the wiring.
    struct BindingInfo {
        std::vector<std::string> Steps;
        bool InSequence = false;
        bool Once = false;
    };

private:
    struct BindingData {
        BindingData(std::type_index type, std::string name, std::shared_ptr<SignalBase> signal)
            : SignalType(type), SignalName(std::move(name)), SignalObject(std::move(signal)) {}
        std::type_index SignalType;
        std::string SignalName;
        std::shared_ptr<SignalBase> SignalObject;
        ListenerId Listener = 0;
        std::vector<Step> Steps;
        bool InSequence = false;
        bool Once = false;
        bool Spent = false;
        int ActiveRuns = 0;
    };

    template <class... A>
    static Signal<A...> SignalBaseOf(Signal<A...>*);
    template <class S>
    using SignalOf = decltype(SignalBaseOf(static_cast<S*>(nullptr)));

    template <class C, class Tuple>
    struct ExecutesWith;
    template <class C, class... A>
    struct ExecutesWith<C, std::tuple<A...>> {
        static constexpr bool Value = requires(C& c, const A&... a) { c.Execute(a...); };
    };

public:
    // Adds commands and flags to one binding.
    template <class S>
    class Builder {
    public:
        template <class C>
        Builder& To() {
            static_assert(std::is_base_of_v<Command, C>, "a bound command derives from Command");
            using Payload = typename SignalOf<S>::Payload;
            static_assert(ExecutesWith<C, Payload>::Value || requires(C& c) { c.Execute(); },
                          "the command's Execute takes the signal's payload or nothing");
            _binding->Steps.push_back(Step{
                ShortTypeName<C>(), [](Injector& injector) { return std::static_pointer_cast<Command>(Injector::Construct<C>(injector)); },
                [](Command& command, const void* payload) {
                    auto& self = static_cast<C&>(command);
                    if constexpr (ExecutesWith<C, Payload>::Value)
                        std::apply([&](const auto&... args) { self.Execute(args...); }, *static_cast<const Payload*>(payload));
                    else
                        self.Execute();
                }});
            return *this;
        }
        // A step made apart (StepOf), or supplied by another layer.
        Builder& To(Step step) {
            _binding->Steps.push_back(std::move(step));
            return *this;
        }
        Builder& InSequence() {
            _binding->InSequence = true;
            return *this;
        }
        Builder& Once() {
            _binding->Once = true;
            return *this;
        }

        explicit Builder(std::shared_ptr<BindingData> binding) : _binding(std::move(binding)) {}

    private:
        std::shared_ptr<BindingData> _binding;
    };

    explicit CommandBinder(Injector& injector) : _injector(injector) {}
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;
    ~CommandBinder();

    template <class S>
    Builder<S> Bind() {
        using Base = SignalOf<S>;
        if (!_injector.HasBinding<S>()) _injector.BindSingleton<S>();
        std::shared_ptr<S> signal = _injector.Get<S>();
        auto binding = std::make_shared<BindingData>(typeid(S), ShortTypeName<S>(), signal);
        std::weak_ptr<BindingData> weak = binding;
        binding->Listener = signal->AddListener([this, weak](const auto&... args) {
            if (auto bound = weak.lock())
                Fire(bound, std::make_shared<const typename Base::Payload>(args...));
        });
        _bindings.push_back(binding);
        return Builder<S>(binding);
    }

    // Removes every binding of S; sequences already running go on.
    template <class S>
    void Unbind() {
        Unbind(std::type_index(typeid(S)));
    }

    template <class S>
    bool HasBinding() const {
        for (const auto& binding : _bindings)
            if (binding->SignalType == typeid(S)) return true;
        return false;
    }

    // The bindings of S still in place, in the order they were made.
    template <class S>
    std::vector<BindingInfo> BindingsOf() const {
        std::vector<BindingInfo> found;
        for (const auto& binding : _bindings) {
            if (binding->SignalType != typeid(S)) continue;
            BindingInfo info{{}, binding->InSequence, binding->Once};
            for (const auto& step : binding->Steps) info.Steps.push_back(step.Name);
            found.push_back(std::move(info));
        }
        return found;
    }

    // Sequences started and not yet finished (waiting on a retained command).
    size_t RunningSequences() const { return _runs.size(); }
    // Commands retained for the life of the application.
    size_t RetainedForLife() const { return _forLife.size(); }

private:
    class Run;

    void Fire(const std::shared_ptr<BindingData>& binding, std::shared_ptr<const void> payload);
    void Finished(const std::shared_ptr<Run>& run, const std::shared_ptr<BindingData>& binding);
    void Unbind(std::type_index signal);
    void Remove(const std::shared_ptr<BindingData>& binding);

    Injector& _injector;
    std::vector<std::shared_ptr<BindingData>> _bindings;
    std::set<std::shared_ptr<Run>> _runs;
    std::vector<std::shared_ptr<Command>> _forLife;
};

}  // namespace cv
