// The bug-report panel on its built-in template, with its mediator paired as the composition
// root pairs it, against the test web API: the message and the hint, the technical details,
// the screenshot read back at the end of the frame in which the form was hidden, the note
// only after a report the service took, outside presses, and the keyboard lock of the input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/signals/DomainSignals.h"
#include "base/Base64.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenCapture.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "support/FixedTexts.h"
#include "support/HttpPump.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/FoundBugPanelMediator.h"
#include "ui/dialogs/ToolDialogTemplates.h"
#include "ui/framework/OverlayUiHelper.h"

namespace cv::test {
namespace {

constexpr const char* SubmitPath = "/api/support/bugs/submit";

// SetUp builds the panel anew for each test, and gtest makes a new fixture each time, so the
// server's request counts start from zero. The model, the configuration and the event manager are
// process-wide and keep their state between tests, so SetUp sets the values it needs again.
class BugReportTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.CurrentPlayer()->SetId(31);
        model.SetContentId(5);
        model.SetMode(ModelMode::Game);
        ToolDialogTemplates::Register();
        ToolDialogTemplates::AddTo(*storage);
        // The model is a singleton, so the shared pointer gets a deleter that does nothing; an
        // ordinary one would delete an object it does not own.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<ILocalizer>(std::make_shared<FixedTexts>(std::map<std::string, std::string>{
            {"bug_input_initial_text", "What went wrong?"}}));
        injector.BindValue(answered);
        // The system notice becomes the signal, as the notification processor makes it.
        notices = std::make_shared<RecordingProcessor>([this](const std::shared_ptr<Event>& e) {
            // The cast gives null for an event of another type, and the test below then stops
            // before it reads Args().
            auto notice = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(e);
            if (notice && notice->Args().Code == Model::SystemNotificationCode::BugreportSent) answered->Dispatch();
        });
        EventManager::Instance().Subscribe(notices, "Model.System.Notification");
        // The pairing must be bound before the panel is shown, because the mediator is looked up
        // for that view just below.
        mediators.Bind<FoundBugPanelView, FoundBugPanelMediator>();
        view = manager->Show<FoundBugPanelView>(GUIElements::FoundBugPanel, ShowMethod::Simple, RenderCamera::PixelPerfect, true);
        ASSERT_TRUE(view);
        view->Initialize(input);
        mediator = dynamic_cast<FoundBugPanelMediator*>(mediators.MediatorOfView(*view));
        ASSERT_TRUE(mediator);
        Frame();
    }
    void TearDown() override {
        // The processor's callback captures this fixture, while the event manager outlives it.
        // Left subscribed, it would be called on a destroyed object in a later test.
        EventManager::Instance().Unsubscribe(notices, "Model.System.Notification");
        OverlayFixture::TearDown();
    }

    bool FormShown() const { return view->Form.lock()->GetGameObject()->ActiveSelf(); }
    bool NoteShown() const { return view->Info.lock()->ActiveSelf(); }
    // One click on the bug button, which toggles: call it with the form hidden, or it closes the
    // form instead.
    void OpenForm() {
        view->Button.lock()->OnClick();
        Frame();
    }
    // Sends the form and waits for the report to reach the server and its answer to be handled.
    nlohmann::json Send(size_t reports) {
        // The argument is the total of reports the server has received in this test, not the
        // number sent by this call. Frames run inside the wait because a report with a screenshot
        // leaves only after a frame has ended.
        view->SendButton.lock()->OnClick();
        EXPECT_TRUE(PumpUntil([&] {
            Frame();
            EventManager::Instance().ProcessQueue();
            return server.RequestsTo(SubmitPath).size() >= reports && !held;
        }));
        // The count rises when the request arrives, while its answer is still on the way. Pumping
        // a little longer lets the answer in, and the queue is then processed once more to deliver
        // any event it raised.
        PumpFor(30);
        EventManager::Instance().ProcessQueue();
        return nlohmann::json::parse(server.RequestsTo(SubmitPath).back().Body);
    }
    static Vec2 ScreenOf(const Widget& widget) {
        // Half the sum of two opposite corners is the widget's centre. It is converted with the
        // same camera the panel was shown with, so the press lands on it.
        const auto corners = widget.WorldCorners();
        return OverlayUiHelper::WorldToScreenSpace((corners[0] + corners[2]) * 0.5f, RenderCamera::PixelPerfect);
    }
    void PressAt(const Vec2& at) {
        // The press and the release are scripted into consecutive frames, so two frames must run
        // to play both.
        scripted.MoveMouse(at).MouseDown(0).NextFrame().MouseUp(0);
        Frame();
        Frame();
    }

    Model& model = Model::Instance();
    TestHttpServer server;
    ScriptedInput scripted;
    std::shared_ptr<BugreportSentSignal> answered = std::make_shared<BugreportSentSignal>();
    std::shared_ptr<RecordingProcessor> notices;
    std::shared_ptr<FoundBugPanelView> view;
    // Not owned here; SetUp looks it up through the mediators.
    FoundBugPanelMediator* mediator = nullptr;
    bool held = false;
};

TEST_F(BugReportTest, TheMessageGoesWithoutTheHintAndWithFiveLinesOfDetails) {
    EXPECT_FALSE(FormShown());
    EXPECT_FALSE(NoteShown());
    // The hint is the input's real value, not a separate caption, so the sender has to tell it
    // from typed text. The second case below types the same words and expects an empty message.
    EXPECT_EQ("What went wrong?", view->Input.lock()->Value());
    struct Case {
        const char* Name;
        std::string Typed;
        std::string Message;
    };
    for (const auto& c : {Case{"nothing typed", "", ""}, Case{"the hint typed back", "What went wrong?", ""},
                          Case{"a message", "the die fell through", "the die fell through"}}) {
        SCOPED_TRACE(c.Name);
        OpenForm();
        EXPECT_TRUE(FormShown());
        EXPECT_EQ("", view->Input.lock()->Value()) << "the focus empties the hint";
        view->ScreenshotCheckbox.lock()->SetValue(false);
        if (!c.Typed.empty()) view->Input.lock()->SetValue(c.Typed);
        // Read before the click, so the three rounds wait for totals of 1, 2 and 3.
        const size_t before = server.RequestsTo(SubmitPath).size();
        auto body = Send(before + 1);
        EXPECT_FALSE(FormShown());
        // A missing Message reads as an empty string here, so the first two cases accept either
        // form.
        EXPECT_EQ(c.Message, body.value("Message", std::string()));
        EXPECT_FALSE(body.contains("Screenshot"));
    }
    auto body = nlohmann::json::parse(server.RequestsTo(SubmitPath).back().Body);
    const std::string details = body.value("TechnicalDetails", std::string());
    std::vector<std::string> lines;
    // Splits at line feeds and keeps the text after the last one. For "a\nb" the start goes 0, 2,
    // 4 and gives "a" and "b"; a trailing line feed would add an empty line and fail the count of
    // five.
    for (size_t at = 0, next; at <= details.size(); at = next + 1) {
        next = details.find('\n', at);
        if (next == std::string::npos) next = details.size();
        lines.push_back(details.substr(at, next - at));
    }
    ASSERT_EQ(5u, lines.size()) << details;
    const char* starts[] = {"OS: ", "Graphics: ", "Device: ", "Resolution: ", "Viewport: "};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and it fixes the order of the lines too.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(0u, lines[i].rfind(starts[i], 0)) << lines[i];
    EXPECT_EQ("Viewport: 1920x1080", lines[4]);
    EXPECT_NE(std::string::npos, lines[1].find("MB")) << lines[1];
    // Each of the three rounds presses two buttons, the bug button and Send, yet one click per
    // round is expected.
    EXPECT_EQ(3, Clicks());
}

TEST_F(BugReportTest, TheScreenshotIsTheWholeScreenReadAfterTheFormIsHidden) {
    OpenForm();
    view->Input.lock()->SetValue("stuck");
    // Clicked directly instead of through Send(), which would run frames and hide the state
    // between the click and the end of the frame.
    view->SendButton.lock()->OnClick();
    EXPECT_FALSE(FormShown());
    EXPECT_EQ(1u, ScreenCapture::Pending()) << "read back at the end of the frame, not now";
    // Only the network is pumped, without a frame, so the report must still be waiting for its
    // picture.
    PumpFor(30);
    EXPECT_TRUE(server.RequestsTo(SubmitPath).empty());
    ASSERT_TRUE(PumpUntil([&] {
        Frame();
        return !server.RequestsTo(SubmitPath).empty();
    }));
    auto body = nlohmann::json::parse(server.RequestsTo(SubmitPath).back().Body);
    EXPECT_EQ("stuck", body.value("Message", std::string()));
    const auto jpeg = Base64::Decode(body.value("Screenshot", std::string()));
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(0xFF, jpeg[0]);
    EXPECT_EQ(0xD8, jpeg[1]);
    // The starting size differs from the screen's, so the size checks below can pass only if the
    // decoded image replaced it.
    Texture2D decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(jpeg));
    EXPECT_EQ(1920, decoded.Width());
    EXPECT_EQ(1080, decoded.Height());
    ASSERT_TRUE(mediator->Screenshot);
    EXPECT_EQ(1920, mediator->Screenshot->Width());
    // The null back end draws nothing: a blank, black frame.
    EXPECT_EQ(Vec4(0, 0, 0, 1), mediator->Screenshot->GetPixel(960, 540));
}

TEST_F(BugReportTest, TheNoteFollowsOnlyAReportTheServiceTook) {
    // The replies are used in order, so the loop must take the failing round first. The second
    // round also needs the form hidden after the failure, since its click would otherwise close
    // it.
    server.Script(SubmitPath, {ScriptedReply::WithStatus(500), ScriptedReply::Ok()});
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails);
        OpenForm();
        view->ScreenshotCheckbox.lock()->SetValue(false);
        Send(fails ? 1 : 2);
        EXPECT_EQ(!fails, NoteShown());
    }
    view->InfoButton.lock()->OnClick();
    EXPECT_FALSE(NoteShown());
}

TEST_F(BugReportTest, APressOutsideHidesTheFormAndTheInputHoldsAtMostOneLock) {
    OpenForm();
    EXPECT_TRUE(view->HoldsKeyboardLock());
    EXPECT_FALSE(input->KeyboardActive());
    // Hiding the form puts the hint back, so finding this text after the press shows that the form
    // was not closed and reopened.
    view->Input.lock()->SetValue("typed");
    PressAt(ScreenOf(*view->Form.lock()));
    EXPECT_TRUE(FormShown()) << "a press on the form itself";
    EXPECT_EQ("typed", view->Input.lock()->Value());

    PressAt({4, 4});
    EXPECT_FALSE(FormShown()) << "a press outside";
    EXPECT_FALSE(view->HoldsKeyboardLock());
    EXPECT_TRUE(input->KeyboardActive());

    // The bug button toggles the form; each hide gives back the lock, and no show takes two.
    for (int i = 0; i < 3; ++i) OpenForm();
    // From hidden, three clicks open, hide and open the form, so a lock not returned by the hide
    // would now be held twice.
    EXPECT_TRUE(FormShown());
    // Locks add up, so a single release frees the keyboard only if one was held. The lock is then
    // taken again to balance the one the panel gives back on closing.
    input->UnlockKeyboard();
    EXPECT_TRUE(input->KeyboardActive()) << "one lock";
    input->LockKeyboard();
    view->CloseButton.lock()->OnClick();
    EXPECT_TRUE(input->KeyboardActive());
    EXPECT_EQ("What went wrong?", view->Input.lock()->Value()) << "the hint is back";

    OpenForm();
    EXPECT_FALSE(input->KeyboardActive());
    // The fixture still holds a pointer to the view, so the lock must be released when the scene
    // object is destroyed, not when the last pointer goes.
    Scene::Current().DestroyImmediate(view->GetGameObject());
    EXPECT_TRUE(input->KeyboardActive()) << "the panel gives its lock back when it goes";
}

}  // namespace
}  // namespace cv::test
