/*
 * Exercises the Injector on its own: bindings that build an object per request, share one or hand
 * out a given value, and bindings told apart by an enumeration value. A bound type may take the
 * Injector in its constructor and fetch its dependencies there, so one Get can set off others.
 * Failed requests arrive as InjectionException, with the type named in the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/compose/Injector.h"

namespace cv {
namespace {

enum class Slot : int32_t { First = 0, Second = 1 };
// Shares the number 0 with Slot::First, so a lookup that compared numbers alone would mix the two
// up.
enum class OtherSlot : int32_t { First = 0 };

struct IService {
    virtual ~IService() = default;
};
struct Service : IService {};

struct Queue {
    int Id = 0;
};

// Takes its injection in the constructor and finishes itself in PostConstruct.
struct Consumer {
    explicit Consumer(Injector& injector) : Dependency(injector.Get<IService>()) {}
    // Dependency is set in the initializer list and so is there before this runs. The counter
    // shows that a second Get does not finish the shared object again.
    void PostConstruct() { SawDependencyAfterConstruction = Dependency != nullptr, ++PostConstructRuns; }
    std::shared_ptr<IService> Dependency;
    bool SawDependencyAfterConstruction = false;
    int PostConstructRuns = 0;
};

struct NeedsItself {
    // Asks for its own type before the first instance is complete, which would recurse without end
    // if the injector did not notice.
    explicit NeedsItself(Injector& injector) { injector.Get<NeedsItself>(); }
};

TEST(InjectorTest, PerInjectionGivesTwoObjectsAndSingletonOne) {
    Injector injector;
    injector.BindPerInjection<IService, Service>();
    injector.BindSingleton<Service>();

    auto a = injector.Get<IService>(), b = injector.Get<IService>();
    EXPECT_NE(a, b);
    EXPECT_NE(dynamic_cast<Service*>(a.get()), nullptr);
    EXPECT_EQ(injector.Get<Service>(), injector.Get<Service>());
    // IService and Service are bound separately, so the Service singleton is not the object built
    // for IService.
    EXPECT_NE(std::static_pointer_cast<IService>(injector.Get<Service>()), a);
}

TEST(InjectorTest, NamedInjectionsAreSelectedByNameAndTheNamesEnumeration) {
    Injector injector;
    auto first = std::make_shared<Queue>(Queue{1}), second = std::make_shared<Queue>(Queue{2});
    injector.BindValue(first, Slot::First);
    injector.BindValue(second, Slot::Second);

    EXPECT_EQ(injector.Get<Queue>(Slot::First), first);
    EXPECT_EQ(injector.Get<Queue>(Slot::Second), second);
    // Same number, other enumeration, and the plain binding: none of them is bound.
    EXPECT_FALSE(injector.HasBinding<Queue>(OtherSlot::First));
    EXPECT_FALSE(injector.HasBinding<Queue>());
    // For an unbound type TryGet returns null where Get throws.
    EXPECT_EQ(injector.TryGet<Queue>(), nullptr);
}

TEST(InjectorTest, PostConstructionRunsOnceWithTheInjectionsDone) {
    Injector injector;
    injector.BindSingleton<IService, Service>();
    injector.BindSingleton<Consumer>();

    auto consumer = injector.Get<Consumer>();
    injector.Get<Consumer>();
    EXPECT_TRUE(consumer->SawDependencyAfterConstruction);
    EXPECT_EQ(consumer->PostConstructRuns, 1);
    EXPECT_EQ(consumer->Dependency, injector.Get<IService>());
}

TEST(InjectorTest, UnboundAndCircularInjectionsFailNamingTheType) {
    Injector injector;
    injector.BindSingleton<Consumer>();  // needs IService, which is unbound
    injector.BindSingleton<NeedsItself>();
    struct Case {
        std::string Expected;
        std::function<void()> Ask;
    };
    // Asking for Consumer reports IService, because the request that fails is the nested one in
    // Consumer's constructor.
    std::vector<Case> cases = {
        {"No binding for IService", [&] { injector.Get<Consumer>(); }},
        {"No binding for Queue named Slot.1", [&] { injector.Get<Queue>(Slot::Second); }},
        {"Circular injection of NeedsItself", [&] { injector.Get<NeedsItself>(); }},
    };
    for (const auto& c : cases) {
        try {
            c.Ask();
            ADD_FAILURE() << "no failure for " << c.Expected;
        } catch (const InjectionException& error) {
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
    }
    // A failed construction leaves the binding usable once its dependency is there.
    injector.BindSingleton<IService, Service>();
    EXPECT_NE(injector.Get<Consumer>(), nullptr);
}

TEST(InjectorTest, RebindingReplacesTheSharedInstance) {
    Injector injector;
    injector.BindSingleton<IService, Service>();
    // Holding the old object keeps its address from being reused, so the comparison after the
    // rebinding means something.
    auto before = injector.Get<IService>();
    auto value = std::make_shared<Service>();
    injector.BindValue<IService>(value);
    EXPECT_EQ(injector.Get<IService>(), value);
    EXPECT_NE(injector.Get<IService>(), before);
    injector.Unbind<IService>();
    EXPECT_FALSE(injector.HasBinding<IService>());
}

}  // namespace
}  // namespace cv
