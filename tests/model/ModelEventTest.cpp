/*
 * Checks the ModelEvent template, which turns a one-line alias into an event type with a name, an
 * argument type, an optional null check and an optional initiator. Three aliases cover a checked
 * pointer, a checked text and an unchecked pointer. The test builds them, checks their
 * constructors at compile time and then runs a small table of arguments that must be refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/events/ModelEvent.h"
#include "model/players/Player.h"

namespace cv {
namespace {

// Events declared here as a caller would add one: a single line each.
constexpr std::string_view TestName = "Test.Event";
using CheckedEvent = ModelEvent<TestName, std::shared_ptr<Player>, "player">;
using CheckedTextEvent = ModelEvent<TestName, std::string, "alias", EventInitiator::None>;
using UncheckedEvent = ModelEvent<TestName, std::shared_ptr<Player>, "", EventInitiator::None>;

TEST(ModelEventTest, OneLineGivesTheNameTheNullCheckAndTheInitiator) {
    auto player = std::make_shared<Player>(nullptr);
    CheckedEvent checked(player, player);
    EXPECT_EQ(checked.Name(), "Test.Event");
    EXPECT_EQ(checked.Args(), player);
    EXPECT_EQ(checked.InitiatedBy(), player);
    EXPECT_EQ(CheckedEvent(player).InitiatedBy(), nullptr);
    // This alias skips the null check, so a null player is stored as it is.
    EXPECT_EQ(UncheckedEvent(nullptr).Args(), nullptr);
    EXPECT_EQ(CheckedTextEvent("ding").Args(), "ding");

    // The constructor that takes an initiator exists only where the event allows one.
    static_assert(std::is_constructible_v<CheckedEvent, std::shared_ptr<Player>, std::shared_ptr<Player>>);
    static_assert(!std::is_constructible_v<UncheckedEvent, std::shared_ptr<Player>, std::shared_ptr<Player>>);
    static_assert(!std::is_convertible_v<std::shared_ptr<Player>, CheckedEvent>);  // explicit

    struct Case {
        const char* Label;
        std::function<void()> Make;
        std::string Param;
    };
    const std::vector<Case> refused = {
        {"null pointer", [] { (void)CheckedEvent(nullptr); }, "player"},
        {"empty text", [] { (void)CheckedTextEvent(""); }, "alias"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Label);
        try {
            c.Make();
            // Reached only when the constructor returned normally. An exception of another type is
            // not caught here and fails the test by itself.
            ADD_FAILURE() << "accepted a null argument";
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.Param);
        }
    }
}

}  // namespace
}  // namespace cv
