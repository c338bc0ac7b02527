/*
 * Checks that a view registered with a Context's mediators gets the mediator bound to its type,
 * and that the mediator hears when it is removed. PanelMediator writes a line with the view's
 * caption to a shared Journal at both moments, so the tests can read the order of events. The
 * fixture makes the bindings, and each test decides when to call Start and when to register its
 * views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/compose/Context.h"
#include "platform/compose/MediationBinder.h"

namespace cv {
namespace {

struct Journal {
    std::vector<std::string> Lines;
};

class PanelView : public View {
public:
    std::string Caption;
};
class DialogView : public View {};
class PlainView : public View {};

class PanelMediator : public MediatorOf<PanelView> {
public:
    explicit PanelMediator(Injector& injector) : _journal(injector.Get<Journal>()) {}
    // The caption is read at the moment of the call, so a test must set it before registering the
    // view.
    void OnRegister() override { _journal->Lines.push_back("register " + GetView().Caption); }
    void OnRemove() override { _journal->Lines.push_back("remove " + GetView().Caption); }

private:
    std::shared_ptr<Journal> _journal;
};

class DialogMediator : public MediatorOf<DialogView> {};

class MediationBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.Injections().BindValue(journal);
        context.Mediators().Bind<PanelView, PanelMediator>();
        context.Mediators().Bind<DialogView, DialogMediator>();
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Context context;
};

TEST_F(MediationBinderTest, ARegisteredViewGetsExactlyOneMediatorOfItsStem) {
    context.Start();
    PanelView panel;
    panel.Caption = "a";
    DialogView dialog;
    PlainView plain;
    panel.RegisterWith(context.Mediators());
    panel.RegisterWith(context.Mediators());
    // Registering the same view again, by either route, must add neither a mediator nor a second
    // "register a" line.
    context.Mediators().Register(panel);
    dialog.RegisterWith(context.Mediators());
    plain.RegisterWith(context.Mediators());

    EXPECT_NE(dynamic_cast<PanelMediator*>(context.Mediators().MediatorOfView(panel)), nullptr);
    EXPECT_NE(dynamic_cast<DialogMediator*>(context.Mediators().MediatorOfView(dialog)), nullptr);
    // A view type without a binding is accepted but gets no mediator, which is why the count below
    // is 2 for three views.
    EXPECT_EQ(context.Mediators().MediatorOfView(plain), nullptr);
    EXPECT_EQ(context.Mediators().MediatorCount(), 2u);
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"register a"});
}

TEST_F(MediationBinderTest, ViewsRegisteredBeforeTheBindingsAreMediatedAfterThem) {
    PanelView panel;
    panel.Caption = "early";
    panel.RegisterWith(context.Mediators());
    // The bindings were already made in SetUp; it is Start that gives the waiting view its
    // mediator.
    EXPECT_EQ(context.Mediators().MediatorCount(), 0u);
    context.Start();
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"register early"});
}

TEST_F(MediationBinderTest, RemovingOrDestroyingAViewRemovesItsMediator) {
    context.Start();
    PanelView kept;
    kept.Caption = "kept";
    kept.RegisterWith(context.Mediators());
    {
        PanelView gone;
        gone.Caption = "gone";
        gone.RegisterWith(context.Mediators());
    }
    kept.Unregister();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"register kept", "register gone", "remove gone", "remove kept"}));
    EXPECT_EQ(context.Mediators().MediatorCount(), 0u);
    kept.RegisterWith(context.Mediators());  // registers anew after an unregister
    EXPECT_EQ(context.Mediators().MediatorCount(), 1u);
}

TEST(MediationBinderLifetimeTest, AViewMayOutliveItsBinder) {
    // Kept on the heap so that the test can destroy it after the context. One removal line is
    // expected in all, and the lines end in a blank because no caption was set.
    auto panel = std::make_unique<PanelView>();
    auto journal = std::make_shared<Journal>();
    {
        Context context;
        context.Injections().BindValue(journal);
        context.Mediators().Bind<PanelView, PanelMediator>();
        context.Start();
        panel->RegisterWith(context.Mediators());
    }
    panel.reset();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"register ", "remove "}));
}

}  // namespace
}  // namespace cv
