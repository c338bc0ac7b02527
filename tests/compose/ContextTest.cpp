/*
 * Checks that constructing a Context runs none of its set-up steps and that Start runs them once
 * in a fixed order, using a subclass that adds a word to a string in each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/compose/Context.h"

namespace cv {
namespace {

class RecordingContext : public Context {
public:
    std::string Steps;

protected:
    void InstantiateCoreComponents() override { Steps += "core "; }
    void MapBindings() override { Steps += "map "; }
    void PostBindings() override {
        Context::PostBindings();
        Steps += "post ";
    }
    void Launch() override { Steps += "launch"; }
};

TEST(ContextTest, ConstructionRunsNothingAndStartRunsTheStepsOnceInOrder) {
    RecordingContext context;
    EXPECT_EQ(context.Steps, "");
    EXPECT_FALSE(context.Started());
    // The context's own binders are injectable from the start.
    EXPECT_EQ(context.Injections().Get<CommandBinder>().get(), &context.Commands());
    EXPECT_EQ(context.Injections().Get<MediationBinder>().get(), &context.Mediators());

    context.Start();
    // The second call must change nothing; a repeated step would show up as a repeated word.
    context.Start();
    EXPECT_EQ(context.Steps, "core map post launch");
}

}  // namespace
}  // namespace cv
