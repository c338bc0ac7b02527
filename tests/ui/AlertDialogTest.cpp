// The alert dialog from its built-in template: the buttons, message and captions of each
// kind, context values filled in (another player's name shown as typed), the order of an
// answer (the requester's signal, the click, the close), and the show command's rules for a
// repeated kind and an exclusive request.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AlertDialogData.h"
#include "core/text/ILocalizer.h"
#include "platform/compose/CommandBinder.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/AlertDialogMediator.h"
#include "ui/dialogs/SessionDialogTemplates.h"
#include "ui/dialogs/ShowAlertDialogCommand.h"

namespace cv::test {
namespace {

// Each key's text is the key in angle brackets, but for the two formats of the tests.
class BracketTexts : public ILocalizer {
public:
    const std::string& Locale() const override { return _locale; }
    void SetLocale(const std::string& name) override { _locale = name; }
    void LoadLocaleMap() override {}
    std::string GetValue(const std::string& key) const override {
        if (key == "alert_dialog_remove_n_elements") return "Remove {0} elements?";
        if (key == "confirmation_kick_player") return "Remove [b]{0}[/b] {1}?";
        return "<" + key + ">";
    }

private:
    std::string _locale = "en";
};

class AlertRequest : public Signal<std::shared_ptr<AlertDialogData>> {};

class AlertDialogTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        SessionDialogTemplates::Register();
        SessionDialogTemplates::AddTo(*storage);
        injector.BindValue<IWindowsManager>(manager);
        injector.BindValue<ILocalizer>(std::make_shared<BracketTexts>());
        mediators.Bind<AlertDialogView, AlertDialogMediator>();
        binder.Bind<AlertRequest>().To<ShowAlertDialogCommand>();
    }
    std::shared_ptr<AlertDialogView> Ask(AlertDialogs kind, std::any context = {}, bool exclusive = false) {
        injector.Get<AlertRequest>()->Dispatch(
            std::make_shared<AlertDialogData>(kind, positive, negative, std::move(context), exclusive));
        auto open = manager->GetOpened(GUIElements::MobileAlertDialog);
        return open.empty() ? nullptr : open.back()->GetComponent<AlertDialogView>();
    }
    static bool Shown(const std::weak_ptr<Button>& button) { return button.lock()->GetGameObject()->ActiveSelf(); }
    static std::string Text(const std::weak_ptr<Label>& label) { return label.lock()->Text(); }

    CommandBinder binder{injector};
    std::shared_ptr<Signal<>> positive = std::make_shared<Signal<>>();
    std::shared_ptr<Signal<>> negative = std::make_shared<Signal<>>();
};

TEST_F(AlertDialogTest, EachKindShowsItsButtonsMessageAndCaptions) {
    struct Case {
        AlertDialogs Kind;
        std::any Context;
        bool No;
        bool Progress;
        std::string Message;
        std::string Yes;
        std::string NoText;
    };
    const std::string failed = AlertDialogView::ReconnectFailedText;
    const Case cases[] = {
        {AlertDialogs::RemoveNElements, int32_t(3), true, false, "Remove 3 elements?", "<button_title_yes>", "<button_title_no>"},
        {AlertDialogs::ClientReconnecting, {}, false, true, "<notification_disconnect>", "<notification_disconnect_accept>", "<button_title_no>"},
        {AlertDialogs::ClientReconnectFailed, {}, true, false, failed, "Try Again", "Exit"},
        {AlertDialogs::ClientApiReconnectFailed, true, false, false, failed, "Try Again", "Exit"},
        {AlertDialogs::HostTransfer, {}, true, false, "<confirmation_trasfer_host>", "<button_title_yes>", "<button_title_no>"},
        // Another player's name is shown as typed; an unfilled placeholder stays as it is.
        {AlertDialogs::KickPlayer, std::string("[ff0000]Bob"), true, false, "Remove [b]" + Label::Escape("[ff0000]Bob") + "[/b] {1}?",
         "<button_title_yes>", "<button_title_no>"},
        {AlertDialogs::SessionLimitsAchieved, {}, false, false, "<notification_error_session_limits_achieved>",
         "<notification_error_session_limits_achieved_go_manage>", "<button_title_no>"},
        {AlertDialogs::AbandonGame, {}, true, false, "<confirmation_abandon_game>", "<button_title_yes>", "<button_title_no>"},
        // What failed may carry a service's words: shown as typed.
        {AlertDialogs::StartFailed, std::string("No table [ff0000]{0}"), true, false, Label::Escape("No table [ff0000]{0}"),
         "Try Again", "Exit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Kind));
        auto view = Ask(c.Kind, c.Context, true);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->AlertType, c.Kind);
        EXPECT_TRUE(Shown(view->YesBtn));
        EXPECT_EQ(Shown(view->NoBtn), c.No);
        EXPECT_EQ(view->ProgressStub.lock()->ActiveSelf(), c.Progress);
        EXPECT_EQ(Text(view->MessageLabel), c.Message);
        EXPECT_EQ(Text(view->YesText), c.Yes);
        EXPECT_EQ(Text(view->NoText), c.NoText);
    }
    EXPECT_NE(failed.find("unavailable.\nPlease"), std::string::npos);

    // A failed start with no way to try again (no negative answer) offers Exit alone. The open
    // alert of the same kind goes first: an alert of a kind already shown opens nothing.
    Ask(AlertDialogs::AbandonGame, {}, true);
    Frame();
    negative.reset();
    auto exitOnly = Ask(AlertDialogs::StartFailed, std::string("The start-up stopped"), true);
    ASSERT_TRUE(exitOnly);
    EXPECT_FALSE(Shown(exitOnly->NoBtn));
    EXPECT_EQ(Text(exitOnly->YesText), "Exit");
    EXPECT_EQ(Text(exitOnly->MessageLabel), "The start-up stopped");
}

TEST_F(AlertDialogTest, AnAnswerFiresTheRequestersSignalThenTheClickThenTheClose) {
    std::vector<std::string> order;
    positive->AddListener([&] { order.push_back("positive"); });
    negative->AddListener([&] { order.push_back("negative"); });
    auto view = Ask(AlertDialogs::LeaveGame);
    ASSERT_TRUE(view);
    view->PlayClickSignal.AddListener([&] { order.push_back("click"); });
    view->CloseSignal.AddListener([&] { order.push_back("close"); });
    auto window = view->GetGameObject()->shared_from_this();
    view->YesBtn.lock()->OnClick();
    EXPECT_EQ(order, (std::vector<std::string>{"positive", "click", "close"}));
    Frame();
    EXPECT_TRUE(window->IsDestroyed());

    // No answers the negative signal; a request without one only clicks and closes.
    order.clear();
    Ask(AlertDialogs::ResetGame)->NoBtn.lock()->OnClick();
    EXPECT_EQ(order, (std::vector<std::string>{"negative"}));
    Frame();
    order.clear();
    negative.reset();
    auto lone = Ask(AlertDialogs::ResetGame);
    lone->NoBtn.lock()->OnClick();
    Frame();
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(manager->IsOpened(GUIElements::MobileAlertDialog));
}

TEST_F(AlertDialogTest, ARepeatedKindOpensNothingAndAnExclusiveRequestClosesTheOthersSilently) {
    int answers = 0;
    positive->AddListener([&] { ++answers; });
    Ask(AlertDialogs::HostTransfer);
    Ask(AlertDialogs::HostTransfer);
    Ask(AlertDialogs::LeaveGame);
    EXPECT_EQ(manager->GetOpened(GUIElements::MobileAlertDialog).size(), 2u);

    auto exclusive = Ask(AlertDialogs::ClientReconnectFailed, {}, true);
    Frame();
    auto open = manager->GetOpened(GUIElements::MobileAlertDialog);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetComponent<AlertDialogView>(), exclusive);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace cv::test
