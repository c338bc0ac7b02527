// The web-client factory's installation and announcements, the model's 401 and 550 hooks,
// and the transport's reports to the application's services.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Config.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/web/AuthHandler.h"
#include "service/json/JsonConverterService.h"
#include "service/web/SessionLimitsHandler.h"
#include "service/web/WebClientFactory.h"
#include "service/web/WebClientResult.h"
#include "service/web/WebTransportReports.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

namespace cv::test {
namespace {

// A finished request as the hooks see it.
class FinishedClient : public IWebClient {
public:
    // Status and error are given independently, so a test can pair a 401 with no error, or an
    // error with status 0 for a request that got no answer.
    FinishedClient(int32_t status, WebError error) : _status(status), _error(std::move(error)) {}
    void Execute() override {}
    std::optional<std::string> ResponseText() const override { return std::nullopt; }
    std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const override { return nullptr; }
    // Handlers passed to this client are dropped and the handle is 0; the factory's announcements
    // are what the tests observe.
    int AddOnProgress(ProgressHandler) override { return 0; }
    void RemoveOnProgress(int) override {}
    int AddOnComplete(Handler) override { return 0; }
    void RemoveOnComplete(int) override {}
    int AddOnError(Handler) override { return 0; }
    void RemoveOnError(int) override {}
    int32_t StatusCode() const override { return _status; }
    const std::string& Url() const override { return _url; }
    const std::any& Tag() const override { return _tag; }
    WebError Error() const override { return _error; }
    void Dispose() override {}

private:
    int32_t _status;
    WebError _error;
    std::string _url = "http://service.test/api/x";
    std::any _tag;
};

// A factory that sends nothing: Get and Post return null, and the tests announce requests
// themselves through Begin and Finish.
class FakeFactory : public WebClientFactory {
public:
    // The object is built before it is installed, and the base constructor throws when a factory
    // is already in place, so a second Install fails at construction.
    static std::shared_ptr<FakeFactory> Install() {
        auto factory = std::shared_ptr<FakeFactory>(new FakeFactory());
        SetInstance(factory);
        return factory;
    }
    // Takes a ready-made factory, which lets a test reach the check inside SetInstance without
    // tripping over the one in the constructor.
    static void InstallAnother(std::shared_ptr<WebClientFactory> factory) { SetInstance(std::move(factory)); }
    FakeFactory() = default;

    std::shared_ptr<IWebClient> Get(const std::string&, std::any, bool, bool) override { return nullptr; }
    std::shared_ptr<IWebClient> Post(const std::string&, WebRequestBody, std::any, bool, bool, bool) override {
        return nullptr;
    }
    // Handlers run inside this call, so their effects can be checked as soon as it returns. Events
    // they queue still wait for Drain.
    void Finish(int32_t status, WebError error = nullptr) {
        RaiseOnAfterRequest(std::make_shared<FinishedClient>(status, std::move(error)));
    }
    void Begin() { RaiseOnBeforeRequest(std::make_shared<FinishedClient>(0, nullptr)); }
};

class WebClientFactoryTest : public ::testing::Test {
protected:
    // A new logger and a new recorder for each test keep lines and events of earlier tests out of
    // the expectations. The recorder listens only to the two session events that the hooks raise.
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        events = std::make_shared<RecordingProcessor>();
        EventManager::Instance().Subscribe(events, "Model.Session.AuthRequired");
        EventManager::Instance().Subscribe(events, "Model.Session.LimitsAchieved");
    }
    // Delivers the queued events and returns only the names that arrived in this call. With three
    // recorded before and one queued now, the result holds one name, so a test can call it after
    // every step.
    std::vector<std::string> Drain() {
        size_t before = events->Count();
        EventManager::Instance().ProcessQueue();
        auto names = events->Names();
        return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before), names.end());
    }
    Model* TheModel() { return &Model::Instance(); }

    std::shared_ptr<CapturingLogger> log;
    std::shared_ptr<RecordingProcessor> events;
};

TEST_F(WebClientFactoryTest, InstallsOnce) {
    // Expects that nothing has been installed in this process yet; SetUp itself doesn't clear the
    // factory.
    EXPECT_EQ(WebClientFactory::Instance(), nullptr);
    auto first = FakeFactory::Install();
    EXPECT_EQ(WebClientFactory::Instance(), first);
    try {
        // Never reaches SetInstance: the constructor is what throws here, with a message different
        // from that of a second installation.
        FakeFactory second;
        FAIL() << "a second transport object was made";
    } catch (const ApplicationException& error) {
        EXPECT_STREQ(error.what(), "WebClientFactory already initialized");
    }
    EXPECT_EQ(WebClientFactory::Instance(), first);
}

TEST_F(WebClientFactoryTest, ASecondInstallationFailsAndTheFirstStays) {
    // Made before any installation, so the constructor's check passes for both.
    auto first = std::make_shared<FakeFactory>();
    auto second = std::make_shared<FakeFactory>();
    FakeFactory::InstallAnother(first);
    try {
        // Both objects exist already, so this failure comes from SetInstance. The first factory
        // must remain the current one afterwards.
        FakeFactory::InstallAnother(second);
        FAIL() << "installed twice";
    } catch (const ApplicationException& error) {
        EXPECT_STREQ(error.what(), "Web client factory already installed.");
    }
    EXPECT_EQ(WebClientFactory::Instance(), first);
}

TEST_F(WebClientFactoryTest, AFailingHandlerIsLoggedAndTheNextOneStillRuns) {
    auto factory = FakeFactory::Install();
    std::vector<std::string> order;
    factory->AddOnAfterRequest([&](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) {
        order.push_back("first");
        // Throws after noting its turn, so the order list shows that it ran and that the exception
        // didn't stop the second handler.
        throw std::runtime_error("boom");
    });
    factory->AddOnAfterRequest([&](WebClientFactory& sender, const WebClientFactory::WebClientEventArgs& args) {
        order.push_back("second");
        EXPECT_EQ(&sender, factory.get());
        EXPECT_NE(args.Client, nullptr);
    });
    int beforeCalls = 0;
    int handle = factory->AddOnBeforeRequest([&](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) {
        ++beforeCalls;
        throw std::runtime_error("early");
    });
    factory->Finish(200);
    factory->Begin();
    // The handle returned by the Add call is what identifies the handler. After the removal the
    // second Begin reaches nobody, which is why beforeCalls stays at 1 and only one "early"
    // warning is logged.
    factory->RemoveOnBeforeRequest(handle);
    factory->Begin();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(beforeCalls, 1);
    // The texts are compared whole, including the space after the error's message.
    EXPECT_EQ(log->Texts(LogLevel::Warn), (std::vector<std::string>{
                                              "Failed to execute 'OnAfterRequest' event. Error: boom ",
                                              "Failed to execute 'OnBeforeRequest' event. Error: early ",
                                          }));
}

TEST_F(WebClientFactoryTest, AHandlerAddedDuringAnAnnouncementRunsFromTheNextOne) {
    auto factory = FakeFactory::Install();
    int late = 0;
    factory->AddOnAfterRequest([&](WebClientFactory& sender, const WebClientFactory::WebClientEventArgs&) {
        // Each run of the outer handler adds one more inner handler. The first Finish adds one
        // that doesn't run yet; the second runs that one and adds another, so late is 1 and not 2.
        sender.AddOnAfterRequest([&](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++late; });
    });
    factory->Finish(200);
    EXPECT_EQ(late, 0);
    factory->Finish(200);
    EXPECT_EQ(late, 1);
}

TEST_F(WebClientFactoryTest, AuthHandlerQueuesOneEventPer401OrUnauthorizedError) {
    auto factory = FakeFactory::Install();
    AuthHandler auth;
    auth.Install(TheModel());
    struct Case {
        int32_t status;
        WebError error;
        size_t events;
    };
    // Either sign is enough: status 401, or an UnauthorizedAccessException with status 0. The
    // first row has both and must still queue one event, not two. 403 and a lost connection queue
    // none, and neither does 550, which belongs to the other hook.
    const std::vector<Case> cases = {
        {401, std::make_shared<UnauthorizedAccessException>("Unauthorized"), 1},
        {0, std::make_shared<UnauthorizedAccessException>("denied"), 1},
        {403, std::make_shared<ApplicationException>("Forbidden"), 0},
        {0, std::make_shared<ApplicationException>("no connection"), 0},
        {200, nullptr, 0},
        {550, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        factory->Finish(c.status, c.error);
        // Drained in every round, so that an event is counted for the row that caused it.
        auto names = Drain();
        EXPECT_EQ(names.size(), c.events);
        for (const auto& name : names) EXPECT_EQ(name, "Model.Session.AuthRequired");
    }
    auto received = events->Received();
    ASSERT_FALSE(received.empty());
    // The cast gives null for another event type, which the assertion below catches before Args is
    // read. Args must be the very model passed to Install.
    auto typed = std::dynamic_pointer_cast<Model::Events::AuthenticationRequiredEvent>(received.front());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Args(), TheModel());
}

TEST_F(WebClientFactoryTest, SessionLimitsHandlerQueuesOneEventPer550) {
    auto factory = FakeFactory::Install();
    SessionLimitsHandler limits;
    limits.Install(TheModel());
    factory->Finish(550);
    EXPECT_EQ(Drain(), std::vector<std::string>{"Model.Session.LimitsAchieved"});
    // The neighbouring status 551 and an unauthorized reply must both leave this hook silent; the
    // match is on 550 exactly.
    factory->Finish(551);
    factory->Finish(401, std::make_shared<UnauthorizedAccessException>("Unauthorized"));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(WebClientFactoryTest, HooksInstallOnceAndStopWhenUninstalled) {
    auto factory = FakeFactory::Install();
    AuthHandler auth;
    SessionLimitsHandler limits;
    auth.Uninstall();  // never installed: nothing happens
    limits.Uninstall();
    auth.Install(TheModel());
    // Installing again must not add a second handler, or the single 401 below would queue two
    // events. The same holds for the limits hook.
    auth.Install(TheModel());
    limits.Install(TheModel());
    limits.Install(TheModel());
    // No error object is passed, so the status alone has to trigger the hook.
    factory->Finish(401);
    factory->Finish(550);
    // Both events wait in the queue until this call and come out in the order in which the
    // requests finished.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Model.Session.AuthRequired", "Model.Session.LimitsAchieved"}));
    auth.Uninstall();
    limits.Uninstall();
    EXPECT_FALSE(auth.IsInstalled());
    // The factory still announces these requests; the queue stays empty because the hooks have
    // taken their handlers off it.
    factory->Finish(401);
    factory->Finish(550);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(WebClientFactoryTest, HooksRefuseANullModel) {
    // With a factory in place, the null model is the only reason left for Install to fail.
    FakeFactory::Install();
    AuthHandler auth;
    SessionLimitsHandler limits;
    try {
        auth.Install(nullptr);
        FAIL();
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "model");
    }
    EXPECT_THROW(limits.Install(nullptr), ArgumentNullException);
}

TEST_F(WebClientFactoryTest, HooksWithoutAFactoryWarnAndStayUninstalled) {
    AuthHandler auth;
    // No factory is installed here, so there is nothing to attach to. Install logs a warning and
    // returns without throwing, and IsInstalled must report false so that the caller can tell.
    auth.Install(TheModel());
    EXPECT_FALSE(auth.IsInstalled());
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "no web client factory"));
}

// One object plays both the connection listener and the analytics service, recording calls in
// order. With fail set, the problem call is counted first and then throws, so the tests can tell a
// call that failed from one that never came.
struct Counter : IApiRequestProblemListener, IApiRetryAnalytics {
    void OnApiRequestProblem() override {
        ++problems;
        if (fail) throw std::runtime_error("dialog failed");
    }
    void SendRetryFailure(const std::string& label) override { labels.push_back("failure " + label); }
    void SendRetrySuccess(const std::string& label) override { labels.push_back("success " + label); }
    int problems = 0;
    bool fail = false;
    std::vector<std::string> labels;
};

TEST_F(WebClientFactoryTest, TransportReportsDoNothingWithoutServicesAndNeverFailTheCaller) {
    // No service has been set yet, so these three calls have nobody to tell and must simply
    // return. The later count of 1 and the two labels confirm that they weren't kept for delivery
    // afterwards.
    WebTransportReports::OnApiRequestProblem();
    WebTransportReports::SendRetryFailure("/api/x");
    WebTransportReports::SendRetrySuccess("/api/x");
    auto counter = std::make_shared<Counter>();
    WebTransportReports::SetConnectionService(counter);
    WebTransportReports::SetAnalytics(counter);
    WebTransportReports::SendRetryFailure("/api/a");
    WebTransportReports::SendRetrySuccess("/api/a");
    counter->fail = true;
    // The listener throws, but the report catches it and logs it as an error, so a failing dialog
    // can't break the request that reported the problem.
    EXPECT_NO_THROW(WebTransportReports::OnApiRequestProblem());
    EXPECT_EQ(counter->problems, 1);
    EXPECT_EQ(counter->labels, (std::vector<std::string>{"failure /api/a", "success /api/a"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "dialog failed"));
    // The services are held statically and would otherwise keep this counter, still set to throw,
    // for the tests that follow.
    WebTransportReports::SetConnectionService(nullptr);
    WebTransportReports::SetAnalytics(nullptr);
}

// A small record for the body test. The macro inside the struct and the CV_JSON_RECORD line after
// it go together: the second names the members, in the order in which they are written.
struct BodyProbe {
    int32_t StepIdx = 0;
    std::string Text;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(BodyProbe, StepIdx, Text)

TEST_F(WebClientFactoryTest, RequestBodiesAreWrittenByTheInstalledConverter) {
    // A default-made body converts to false, which is how "no body" is told from a body whose
    // fields are all defaults.
    WebRequestBody none;
    EXPECT_FALSE(none);
    // Of keeps the value and writes nothing yet; the text is made in ToJsonText by the converter
    // passed to it. The same body can therefore fail with the converter Config starts with and
    // succeed after another is installed.
    auto body = WebRequestBody::Of(BodyProbe{0, ""});
    EXPECT_THROW(body.ToJsonText(*Config::Instance().JsonConverter()), NotImplementedException);
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    // Config is asked again, because the converter was replaced in between. A zero and an empty
    // string are both defaults, so the object has no members.
    EXPECT_EQ(body.ToJsonText(*Config::Instance().JsonConverter()), "{}");
    EXPECT_EQ(WebRequestBody::Of(BodyProbe{2, "ok"}).ToJsonText(*Config::Instance().JsonConverter()),
              "{\"StepIdx\":2,\"Text\":\"ok\"}");
}

}  // namespace
}  // namespace cv::test
