/*
 * Checks both ways of using RunContained: with a message it logs a failure as an error line, with
 * a handler it passes the failure on and logs nothing. Either way the result says whether the work
 * ended without throwing. The last test covers the Log::Error form that takes a shared exception
 * pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "base/Log.h"
#include "base/RunContained.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class RunContainedTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(logger); }
    void TearDown() override { Log::Install(nullptr); }
    // The test framework builds a new fixture for each test, so this logger exists before SetUp
    // installs it and starts empty.
    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
};

TEST_F(RunContainedTest, LogsWhateverTheWorkThrowsAndSaysWhetherItFinished) {
    struct Case {
        const char* Label;
        std::function<void()> Work;
        bool Finished;
        std::vector<std::string> Logged;  // error lines, with the error's text where there is one
    };
    const std::vector<Case> cases = {
        {"finishes", [] {}, true, {}},
        {"std::exception", [] { throw std::runtime_error("boom"); }, false, {"a task failed boom"}},
        {"anything else", [] { throw 42; }, false, {"a task failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // The cases share one logger, and Texts is compared as a whole list.
        logger->Clear();
        EXPECT_EQ(RunContained("a task failed", c.Work), c.Finished);
        EXPECT_EQ(logger->Texts(LogLevel::Error), c.Logged);
    }
}

TEST_F(RunContainedTest, HandsTheFailureToItsHandlerOnly) {
    std::vector<std::string> seen;
    // The pointer is null when the thrown value is no std::exception, so throwing "text" records
    // "(none)". Work that finishes never reaches the handler: three runs leave two entries.
    auto record = [&](const std::exception* error) { seen.push_back(error ? error->what() : "(none)"); };
    EXPECT_TRUE(RunContained([] {}, record));
    EXPECT_FALSE(RunContained([] { throw std::logic_error("bad"); }, record));
    EXPECT_FALSE(RunContained([] { throw "text"; }, record));
    EXPECT_EQ(seen, (std::vector<std::string>{"bad", "(none)"}));
    EXPECT_TRUE(logger->Lines().empty());
}

TEST_F(RunContainedTest, ErrorLineCarriesTheErrorOnlyWhenThereIsOne) {
    std::shared_ptr<const std::exception> none;
    std::shared_ptr<const std::exception> refused = std::make_shared<const std::runtime_error>("refused");
    Log::Error("request failed", none);
    Log::Error("request failed", refused);
    EXPECT_EQ(logger->Texts(LogLevel::Error), (std::vector<std::string>{"request failed", "request failed refused"}));
}

}  // namespace
}  // namespace cv
