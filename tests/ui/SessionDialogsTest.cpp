// The log-in dialog and the demo game's retry dialog, shown by the window manager from their
// built-in templates: the two signals the log-in form dispatches from its fields, the form
// held while a log-in is under way and given back after a failure, the close on success,
// the quick-log-in buttons of debug builds, and the retry that runs the automatic log-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/DemoGameRetryDialogMediator.h"
#include "ui/dialogs/LoginDialogMediator.h"
#include "ui/dialogs/SessionDialogTemplates.h"

namespace cv::test {
namespace {

class SessionDialogsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        SessionDialogTemplates::Register();
        SessionDialogTemplates::AddTo(*storage);
        injector.BindSingleton<SessionService>();
        injector.BindSingleton<ClientStartLoginSignal>();
        injector.BindSingleton<AutoLoginSignal>();
        mediators.Bind<LoginDialogView, LoginDialogMediator>();
        mediators.Bind<DemoGameRetryDialogView, DemoGameRetryDialogMediator>();
        injector.Get<ClientStartLoginSignal>()->AddListener([this](const std::shared_ptr<LoginData>& data) {
            logins.push_back({data->Get<std::string>("Username").value_or("?"), data->Get<std::string>("Password").value_or("?")});
        });
        injector.Get<AutoLoginSignal>()->AddListener([this] { ++guests; });
    }
    void TearDown() override {
        ::unsetenv(LoginDialogView::QuickLoginSetting);
        OverlayFixture::TearDown();
    }
    std::shared_ptr<LoginDialogView> ShowLogin() {
        auto view = manager->Show<LoginDialogView>(GUIElements::LoginDialog, ShowMethod::ModalNoVisualization,
                                                   RenderCamera::PixelPerfect, true);
        Frame();  // the view starts
        return view;
    }
    std::shared_ptr<SessionService> Service() { return injector.Get<SessionService>(); }

    std::vector<std::pair<std::string, std::string>> logins;
    int guests = 0;
};

TEST_F(SessionDialogsTest, TheLogInFormSendsItsFieldsOnceAndIsGivenBackAfterAFailure) {
    auto view = ShowLogin();
    ASSERT_TRUE(view);
    auto user = view->LoginLabel.lock();
    auto password = view->PasswordLabel.lock();
    auto login = view->LoginButton.lock();
    ASSERT_TRUE(user && password && login);
    EXPECT_TRUE(user->IsSelected());  // the user name has the focus

    user->SetValue("alice");
    password->SetValue("pa55");
    login->OnClick();
    login->OnClick();  // the first press disabled the button
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], std::make_pair(std::string("alice"), std::string("pa55")));
    EXPECT_EQ(view->State(), LoginDialogView::States::AwaitLogin);
    EXPECT_FALSE(login->IsEnabled());
    EXPECT_FALSE(user->Enabled());

    Service()->OnLoginFail->Dispatch(std::make_shared<std::runtime_error>("refused"));
    EXPECT_EQ(view->State(), LoginDialogView::States::Default);
    EXPECT_TRUE(login->IsEnabled() && user->Enabled() && password->Enabled());
    EXPECT_EQ(user->Value(), "alice");
    EXPECT_EQ(password->Value(), "pa55");

    // The guest button is never disabled; it runs the automatic log-in.
    auto guest = view->LoginAsGuestButton.lock();
    guest->OnClick();
    EXPECT_EQ(guests, 1);
    EXPECT_TRUE(guest->IsEnabled());
    EXPECT_EQ(logins.size(), 1u);

    auto window = view->GetGameObject()->shared_from_this();
    Service()->OnLoginSuccess->Dispatch();
    Frame();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_FALSE(manager->IsOpened(GUIElements::LoginDialog));
    EXPECT_EQ(Service()->OnLoginSuccess->ListenerCount(), 0u);
}

// The password is shown as one mask glyph per character (a multi-byte one counts once) and
// reaches no label of the dialog, while the log-in still sends it as typed.
TEST_F(SessionDialogsTest, ThePasswordIsMaskedOnScreenAndSentAsTyped) {
    auto view = ShowLogin();
    auto password = view->PasswordLabel.lock();
    ASSERT_TRUE(password && password->TextLabel.lock());
    EXPECT_TRUE(password->IsMasked());
    EXPECT_FALSE(view->LoginLabel.lock()->IsMasked());

    password->SetSelected(true);
    for (const char* typed : {"p", "a5", "5\u00e9"}) password->Insert(typed);
    password->DeleteBack();
    password->Insert("\u00e9!");
    const std::string typed = "pa55\u00e9!";
    EXPECT_EQ(password->Value(), typed);

    std::string mask;
    for (int i = 0; i < 6; ++i) mask += InputField::MaskGlyph;
    EXPECT_EQ(password->TextLabel.lock()->Text(), mask);
    for (const auto& label : view->GetGameObject()->GetComponentsInChildren<Label>()) {
        EXPECT_EQ(label->Text().find("pa55"), std::string::npos) << label->GetGameObject()->Name();
        EXPECT_EQ(label->ShownText().find("pa55"), std::string::npos) << label->GetGameObject()->Name();
    }

    view->LoginButton.lock()->OnClick();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].second, typed);
}

TEST_F(SessionDialogsTest, QuickLogInButtonsShowOnlyInDebugBuildsWithTheirSetting) {
    ::setenv(LoginDialogView::QuickLoginSetting, "Tester|tester-1|pw-1", 1);
    auto view = ShowLogin();
    auto first = view->UserLoginButton.lock();
    auto second = view->DebugLoginButton.lock();
#ifdef NDEBUG
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
#else
    ASSERT_TRUE(first->GetGameObject()->ActiveSelf());
    first->OnClick();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], std::make_pair(std::string("tester-1"), std::string("pw-1")));
    EXPECT_EQ(view->LoginLabel.lock()->Value(), "tester-1");
#endif
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());

    ::unsetenv(LoginDialogView::QuickLoginSetting);
    auto plain = ShowLogin();
    EXPECT_FALSE(plain->UserLoginButton.lock()->GetGameObject()->ActiveSelf());
}

TEST_F(SessionDialogsTest, TheRetryClosesTheDialogAndRunsTheAutomaticLogInAgain) {
    auto view = manager->Show<DemoGameRetryDialogView>(GUIElements::DemoGameRetryDialog,
                                                       ShowMethod::ModalNoVisualization, RenderCamera::Relative, true);
    ASSERT_TRUE(view);
    Frame();
    auto window = view->GetGameObject()->shared_from_this();
    auto buttons = window->GetComponentsInChildren<Button>();
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->OnClick();
    EXPECT_EQ(guests, 1);
    Frame();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_FALSE(manager->IsOpened(GUIElements::DemoGameRetryDialog));
}

}  // namespace
}  // namespace cv::test
