/*
 * Drives a DefaultLogger through the static Log calls and checks what arrives at its outputs: a
 * recording engine log, the on-screen console and the subscribed log listeners. The fixture
 * installs a logger that writes to the recorder, and TearDown takes it out again because the
 * installed logger is global. A line logged on another thread waits inside the logger until Update
 * runs on the main thread, so the threading tests join their worker first and then call Update
 * directly or through an end-of-frame routine. The debug level is a switch shared by the process,
 * and constructing a logger sets it from the constructor's flag.
 */
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Errors.h"
#include "engine/scene/Scene.h"
#include "base/Log.h"
#include "core/logging/DefaultLogger.h"
#include "core/logging/ScreenConsole.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/EngineLogMessages.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {

// The engine's log as the test sees it.
class RecordingEngineLog : public IEngineLog {
public:
    // One list per severity, so that a test can tell where a line went as well as what it said.
    // The overrides copy each string_view into an owned string, because the viewed text need not
    // outlive the call.
    std::vector<std::string> Lines, Warnings, Errors, Exceptions;
    void Log(std::string_view text) override { Lines.emplace_back(text); }
    void Warning(std::string_view text) override { Warnings.emplace_back(text); }
    void Error(std::string_view text) override { Errors.emplace_back(text); }
    void Exception(std::string_view fullText) override { Exceptions.emplace_back(fullText); }
};

struct DefaultLoggerTest : ::testing::Test {
    // Install hands over whatever this points at when it is called. A test that wants empty lists
    // midway must assign a new recorder before it calls Install again.
    std::shared_ptr<RecordingEngineLog> engine = std::make_shared<RecordingEngineLog>();
    std::shared_ptr<DefaultLogger> Install(bool console, bool debug, bool warn, bool info) {
        // The flags are positional, with debug, warn and info as the third to fifth arguments.
        // Errors have no flag of their own, which is why they get through in every combination.
        auto logger = std::make_shared<DefaultLogger>(console, false, debug, warn, info, engine);
        Log::Install(logger);
        return logger;
    }
    void TearDown() override { Log::Install(nullptr); }
};

TEST_F(DefaultLoggerTest, WithNoLoggerEveryCallIsANoOp) {
    Log::Install(nullptr);
    Log::Debug("d");
    Log::Error("e {0}", 1);
    // A failed Assert only logs, so without a logger it must return like the other calls instead
    // of stopping the test.
    Log::Assert(false, "nothing {0}", 2);
    Log::DebugWhoCalls("who");
    EXPECT_TRUE(engine->Errors.empty());
}

TEST_F(DefaultLoggerTest, LevelGates) {
    struct Case {
        bool debug, warn, info;
        // Debug and Info both end up in Lines, so the case with everything on expects 2 lines but
        // 1 warning and 1 error.
        size_t lines, warnings, errors;
    };
    std::vector<Case> cases = {
        {false, false, false, 0, 0, 1},  // what the client starts with: errors only
        {true, false, false, 1, 0, 1},
        {false, true, false, 0, 1, 1},
        {false, false, true, 1, 0, 1},
        {true, true, true, 2, 1, 1},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case keeps the counts from adding up across the loop.
        engine = std::make_shared<RecordingEngineLog>();
        auto logger = Install(false, c.debug, c.warn, c.info);
        Log::Debug("debug");
        Log::Info("info");
        Log::Warn("warn");
        Log::Error("error");
        EXPECT_EQ(c.lines, engine->Lines.size());
        EXPECT_EQ(c.warnings, engine->Warnings.size());
        EXPECT_EQ(c.errors, engine->Errors.size());
        // The third case follows one with debug on and still expects it off, so a newly built
        // logger also has to clear the shared switch.
        EXPECT_EQ(c.debug, logger->IsEnabled(LogLevel::Debug));
        EXPECT_TRUE(logger->IsEnabled(LogLevel::Error));
    }
    // Debug is one switch for the process.
    auto first = Install(false, false, false, false);
    // The call is static and names no logger, yet the one already installed sees the change. The
    // second call flips it back, so the switch ends as it began.
    DefaultLogger::TriggerDebug();
    EXPECT_TRUE(first->IsEnabled(LogLevel::Debug));
    DefaultLogger::TriggerDebug();
    EXPECT_FALSE(first->IsEnabled(LogLevel::Debug));
}

TEST_F(DefaultLoggerTest, ConsoleLinesCarryTheLevelPrefixes) {
    auto logger = Install(true, true, true, true);
    ASSERT_NE(nullptr, logger->Console());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test: the
    // object's name may carry something after "ScreenConsole".
    EXPECT_EQ(0u, logger->Console()->GetGameObject()->Name().rfind("ScreenConsole", 0));
    Log::Debug("d {0}", 1);
    Log::Info("i");
    Log::Warn("w");
    // The two outputs treat an exception differently. The console appends its message to the line
    // as " Exception: broke", while the engine log gets the bare "e" as an error and the exception
    // as a separate entry with its type name.
    Log::Error("e", std::runtime_error("broke"));
    // The size is 0, so the argument is 0 and the placeholder becomes "0". The next call has no
    // arguments, so its text is not formatted at all and keeps the braces.
    Log::Info("{0} stays", std::vector<int>{}.size() ? 1 : 0);
    Log::Info("{0} unformatted");
    Log::Debug("");  // an empty debug line is dropped
    // An assertion that holds writes nothing; the failing one below comes out as a formatted error
    // line.
    Log::Assert(true, "fine");
    Log::Assert(false, "failed {0}", 7);
    EXPECT_EQ("[DEBUG] d 1\n[INFO] i\n[WARN] w\n[ERROR] e Exception: broke\n[INFO] 0 stays\n[INFO] {0} unformatted\n"
              "[ERROR] failed 7\n",
              logger->Console()->Text());
    EXPECT_EQ((std::vector<std::string>{"e", "failed 7"}), engine->Errors);  // the engine log has no prefix
    ASSERT_EQ(1u, engine->Exceptions.size());
    EXPECT_EQ("std::runtime_error: broke", engine->Exceptions[0]);

    // Hiding only deactivates the console's object. Console() still returns it afterwards.
    logger->HideConsole();
    EXPECT_FALSE(logger->Console()->GetGameObject()->ActiveSelf());
}

TEST_F(DefaultLoggerTest, ConsoleKeepsTheNewestWholeLines) {
    auto console = ScreenConsole::Create();
    // The second line takes the text past the console's own limit, and the cut falls among the
    // a's. The rest of that line goes too, so that the text never starts in the middle of a line.
    console->Log(std::string(9000, 'a'));
    console->Log(std::string(7000, 'b'));  // 16002 characters with the two line breaks
    EXPECT_EQ(std::string(7000, 'b') + "\n", console->Text());

    struct Case {
        std::vector<std::string> lines;
        size_t limit;
        std::string kept;
    };
    std::vector<Case> cases = {
        {{"abc", "def"}, 8, "abc\ndef\n"},  // short enough: unchanged
        {{"abc", "def"}, 6, "def\n"},        // the tail "c\ndef\n" begins at its first whole line
        {{"abc", "def"}, 5, "def\n"},        // the tail "\\ndef\\n" begins with a break: only that goes
        {{"abcdefgh"}, 4, ""},               // a tail without a whole line keeps nothing
    };
    for (const auto& c : cases) {
        // A console accumulates text, so each case needs its own.
        auto other = ScreenConsole::Create();
        for (const auto& line : c.lines) other->Log(line);
        // These lines are far too short to trigger the trimming inside Log, so the result comes
        // from this explicit limit alone. The limit counts the line breaks: "abc" and "def" take 8
        // characters.
        other->TrimLog(c.limit);
        EXPECT_EQ(c.kept, other->Text()) << c.limit;
    }
}

TEST_F(DefaultLoggerTest, AWorkerThreadsLineIsWrittenAtTheEndOfTheNextFrame) {
    auto logger = Install(false, true, true, true);
    // Notes how many lines the engine log holds when behaviours are updated, which shows whether
    // the waiting lines are written before or after that point of the frame.
    class Pump : public Behaviour {
    public:
        std::vector<std::string>* Seen = nullptr;
        RecordingEngineLog* Engine = nullptr;

    protected:
        void Update() override { Seen->push_back("update saw " + std::to_string(Engine->Lines.size())); }
    };
    std::vector<std::string> seen;
    auto object = GameObject::Create("ModelPump");
    auto pump = object->AddComponent<Pump>();
    pump->Seen = &seen;
    pump->Engine = engine.get();
    struct Flush {
        // A static function without parameters leaves the coroutine with no captured closure or
        // local that could be gone when a later frame resumes it.
        static Routine EveryEndOfFrame() {
            while (true) {
                // The wait comes before the first Update call, so merely starting the routine
                // cannot flush anything early.
                co_yield Wait::EndOfFrame();
                // The logger is looked up anew each frame and used without a null check, so one
                // has to be installed whenever a frame advances with this routine running.
                Log::Logger()->Update();
            }
        }
    };
    pump->StartRoutine(Flush::EveryEndOfFrame());

    std::thread worker([] {
        Log::Debug("from worker 1");
        Log::Debug("from worker 2");
    });
    // Joining first makes sure both lines have been handed over before anything is checked, and
    // keeps the test free of races on the recorder.
    worker.join();
    EXPECT_TRUE(engine->Lines.empty());  // waits for the main thread
    Runtime::Instance().Advance(1.0f / 60);
    // The behaviour's Update saw 0 lines although both were already waiting, so they were written
    // later in the same frame, in the order they were logged.
    EXPECT_EQ((std::vector<std::string>{"update saw 0"}), seen);
    EXPECT_EQ((std::vector<std::string>{"from worker 1", "from worker 2"}), engine->Lines);

    DefaultLogger::TriggerDebug();  // off: a worker's debug line is dropped at the call
    std::thread quiet([] { Log::Debug("never"); });
    quiet.join();
    // Debug is switched on again before the frame advances. Had the worker's line been queued and
    // filtered only when written, it would show up now as a third line.
    DefaultLogger::TriggerDebug();
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(2u, engine->Lines.size());
    // The pump points into this test's locals: it must not outlive them.
    Scene::Current().DestroyImmediate(object.get());
}

TEST_F(DefaultLoggerTest, NoisyExceptionsStayOutOfTheExceptionLogUnlessDebugging) {
    struct Case {
        std::exception_ptr error;
        bool noisy;
    };
    // Taking the exception by value with its exact type lets make_exception_ptr store that type,
    // so the later rethrow is not sliced down to a base class.
    auto make = [](auto e) { return std::make_exception_ptr(e); };
    std::vector<Case> cases = {
        {make(UnauthorizedAccessException("denied")), true},
        {make(IOException("disk")), true},
        {make(std::filesystem::filesystem_error("fs", std::make_error_code(std::errc::io_error))), true},
        {make(SocketException("reset")), true},
        {make(TlsException("handshake")), true},
        {make(TimeoutException("slow")), true},
        {make(ApplicationException("403 FORBIDDEN")), true},
        {make(ApplicationException("JoinTableSeat refused")), true},
        {make(ApplicationException("leaveTableSeat refused")), true},
        {make(ApplicationException("Model already initialized")), false},
        {make(std::runtime_error("wrapped SocketException: reset")), true},  // by its full text
        {make(std::runtime_error("plain")), false},
        {make(InvalidCastException("cast")), false},
    };
    // With debug on, each exception is expected in the log, noisy or not; with it off, only those
    // marked as not noisy.
    for (bool debug : {false, true}) {
        for (size_t i = 0; i < cases.size(); ++i) {
            engine = std::make_shared<RecordingEngineLog>();
            Install(false, debug, false, false);
            try {
                std::rethrow_exception(cases[i].error);
            } catch (const std::exception& error) {
                Log::Error("failed", error);
            }
            // The conditional operator binds last, so this reads as (debug || !noisy) ? 1 : 0.
            EXPECT_EQ(debug || !cases[i].noisy ? 1u : 0u, engine->Exceptions.size()) << i << " debug " << debug;
            EXPECT_EQ(1u, engine->Errors.size());  // the line itself is always written
        }
    }
    // Inner exceptions are part of the full text.
    engine = std::make_shared<RecordingEngineLog>();
    Install(false, false, false, false);
    try {
        try {
            throw SocketException("reset");
        } catch (...) {
            // The outer message holds nothing noisy by itself, and what() does not include the
            // nested exception. An empty exception log therefore means that the inner
            // SocketException was taken into account.
            std::throw_with_nested(std::runtime_error("request failed"));
        }
    } catch (const std::exception& error) {
        Log::Error("outer", error);
    }
    EXPECT_TRUE(engine->Exceptions.empty());
}

TEST_F(DefaultLoggerTest, AFailingDeferredLineIsNotReplayed) {
    class ThrowingEngineLog : public RecordingEngineLog {
    public:
        int Calls = 0;
        void Log(std::string_view text) override {
            // Counted before the throw, so the failing attempt is included and a second attempt at
            // "bad" would raise the total to 3.
            ++Calls;
            if (text == "bad") throw std::runtime_error("sink broke");
            RecordingEngineLog::Log(text);
        }
    };
    auto sink = std::make_shared<ThrowingEngineLog>();
    auto logger = std::make_shared<DefaultLogger>(false, false, false, false, true, sink);
    std::thread worker([&] {
        logger->Info("bad");
        logger->Info("good");
    });
    worker.join();
    // The sink's exception must not leave Update, and the failing line must not hold up the one
    // behind it. The second Update would expose a line left in the queue: two calls in total means
    // one for "bad" and one for "good".
    logger->Update();
    logger->Update();
    EXPECT_EQ(2, sink->Calls);
    EXPECT_EQ((std::vector<std::string>{"good"}), sink->Lines);
}

// Every written line is raised for the engine's log listeners with its type, an exception as
// one more message; a line for the local log only is written but never raised, and a line of
// another thread is raised when the main thread writes it.
TEST_F(DefaultLoggerTest, WrittenLinesReachTheLogListenersExceptLocalOnes) {
    auto logger = Install(false, true, true, true);
    std::vector<std::string> heard;
    const int32_t id = EngineLogMessages::Subscribe([&](const std::string& text, const std::string& stack, LogType type) {
        // The suffix records only whether a stack came along. Errors and exceptions bring one
        // here; the info and warning lines do not.
        heard.push_back(std::string(EnumName(type)) + " " + text + (stack.empty() ? "" : " +stack"));
    });
    Log::Info("info");
    Log::Warn("warn");
    Log::Error("error");
    Log::LocalError("diagnostic");
    Log::LocalError("diagnostic {0}", 2);
    Log::Error("failed", std::runtime_error("why"));
    std::thread([] { Log::Error("from a worker"); }).join();
    // Five so far: info, warning, error, "failed" and the separate message for its exception. The
    // two local lines are not among them.
    EXPECT_EQ(5u, heard.size()) << "the worker's line waits for the main thread";
    logger->Update();
    // The listener holds a reference to the local list, so it has to go before the test ends. It
    // also keeps "after" out of what was heard.
    EngineLogMessages::Unsubscribe(id);
    Log::Error("after");

    const std::vector<std::string> expected = {
        "Log info", "Warning warn", "Error error +stack", "Error failed +stack",
        "Exception std::runtime_error: why +stack", "Error from a worker +stack"};
    EXPECT_EQ(expected, heard);
    // The local lines are still in the local log, as plain lines.
    EXPECT_EQ((std::vector<std::string>{"error", "failed", "from a worker", "after"}), engine->Errors);
    // LocalError lands among the plain lines and not among the errors, despite its name.
    EXPECT_EQ((std::vector<std::string>{"info", "diagnostic", "diagnostic 2"}), engine->Lines);
}

// A listener that logs while it hears a line does not hear its own line.
TEST_F(DefaultLoggerTest, AListenerDoesNotHearItsOwnLines) {
    Install(false, false, false, false);
    int heard = 0;
    const int32_t id = EngineLogMessages::Subscribe([&](const std::string&, const std::string&, LogType) {
        ++heard;
        // Logging from inside the callback would call this listener again without end if its own
        // lines were raised to it.
        Log::Error("the listener's own line");
    });
    Log::Error("one");
    EngineLogMessages::Unsubscribe(id);
    EXPECT_EQ(1, heard);
    EXPECT_EQ((std::vector<std::string>{"one", "the listener's own line"}), engine->Errors);
}

}  // namespace
}  // namespace cv
