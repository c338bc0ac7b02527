/*
 * Checks how commands bound to a signal run when it is dispatched: in sequence or side by side,
 * once or repeatedly, and what happens when one retains itself, fails or throws. Each test binds
 * commands on a CommandBinder, fetches the signal from the injector and dispatches it; the
 * commands append to a shared Journal, so one string shows which ran and in what order. Delayed
 * endings go through SteppedFrames, which moves on only when a test calls RunFrame. The journal
 * and the frames must be bound before a dispatch, because JournalCommand asks the injector for
 * both in its constructor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/IFrameCallbacks.h"
#include "platform/compose/Injector.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// Frames stepped by the test: what is queued for the next frame runs at RunFrame.
class SteppedFrames : public IFrameCallbacks {
public:
    void NextFrame(std::function<void()> callback) override { _queued.push_back(std::move(callback)); }
    void RunFrame() {
        // The queue is moved out first, so a callback that calls NextFrame again waits for the
        // next RunFrame instead of growing the vector being walked.
        auto due = std::move(_queued);
        _queued.clear();
        for (auto& callback : due) callback();
    }
    size_t Pending() const { return _queued.size(); }

private:
    std::vector<std::function<void()>> _queued;
};

// What the commands did, one letter each.
struct Journal {
    std::string Text;
};

class GoSignal : public Signal<> {};
class NamedSignal : public Signal<std::string> {};

class JournalCommand : public Command {
public:
    explicit JournalCommand(Injector& injector)
        : _journal(injector.Get<Journal>()), _frames(injector.Get<IFrameCallbacks>()) {}

protected:
    void Note(char letter) { _journal->Text += letter; }
    std::shared_ptr<Journal> _journal;
    std::shared_ptr<IFrameCallbacks> _frames;
};

// The letter is a template argument, so each letter is a command type of its own that To can name
// without further arguments.
template <char Letter>
class NoteCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() { Note(Letter); }
};

// Retains itself and ends two frames later, releasing or failing.
template <char Letter, bool Releases>
class LaterCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() {
        Note(Letter);
        Retain();
        // The callbacks hold this pointer, which keeps the command alive until its ending has run,
        // whoever else lets go of it.
        auto self = std::static_pointer_cast<LaterCommand>(shared_from_this());
        _frames->NextFrame([self] {
            // Queuing from inside the first callback puts the ending one frame further on: the
            // first RunFrame only queues it, the second releases or fails.
            self->_frames->NextFrame([self] { Releases ? self->Release() : self->Fail(); });
        });
    }
};

class FailNowCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() {
        Note('F');
        Fail();
    }
};

class ThrowingCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() {
        Note('T');
        throw std::runtime_error("cannot go on");
    }
};

class ForLifeCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() {
        Note('L');
        RetainForLife();
    }
};

// Released within Execute: the sequence goes on at once.
class RetainReleaseCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute() {
        Note('R');
        Retain();
        Release();
    }
};

class PayloadCommand : public JournalCommand {
public:
    using JournalCommand::JournalCommand;
    void Execute(const std::string& name) { _journal->Text += name; }
};

// No test here binds this type, so NeedsUnboundCommand throws in its constructor and its Execute
// is not reached.
struct Unbound {};
class NeedsUnboundCommand : public Command {
public:
    explicit NeedsUnboundCommand(Injector& injector) : _unbound(injector.Get<Unbound>()) {}
    void Execute() {}

private:
    std::shared_ptr<Unbound> _unbound;
};

class CommandBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(logger);
        injector.BindValue(journal);
        // The type argument binds the object under the interface, the type JournalCommand asks
        // for, and not as SteppedFrames.
        injector.BindValue<IFrameCallbacks>(frames);
    }
    // Install is static, so without this the logger would stay in place for tests that run later.
    void TearDown() override { Log::Install(nullptr); }

    // Turns a letter of the table into a To call, since command types must be known at compile
    // time. The order of the calls is the order of the sequence.
    void Add(CommandBinder::Builder<GoSignal>& binding, char kind) {
        switch (kind) {
            case 'A': binding.To<NoteCommand<'A'>>(); break;
            case 'B': binding.To<NoteCommand<'B'>>(); break;
            case 'C': binding.To<NoteCommand<'C'>>(); break;
            case 'W': binding.To<LaterCommand<'W', true>>(); break;
            case 'X': binding.To<LaterCommand<'X', false>>(); break;
            case 'F': binding.To<FailNowCommand>(); break;
            case 'T': binding.To<ThrowingCommand>(); break;
            case 'L': binding.To<ForLifeCommand>(); break;
            case 'R': binding.To<RetainReleaseCommand>(); break;
            default: FAIL() << "unknown kind " << kind;
        }
    }

    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<SteppedFrames> frames = std::make_shared<SteppedFrames>();
    Injector injector;
    // Declared after the injector it is built from, and therefore destroyed before it.
    CommandBinder binder{injector};
};

// Kinds: A, B, C note a letter; W retains and releases two frames later; X retains and
// fails two frames later; F fails in Execute; T throws; L is retained for life; R retains
// and releases in Execute.
TEST_F(CommandBinderTest, SemanticsTable) {
    struct Case {
        const char* Name;
        std::string Commands;
        bool InSequence;
        bool Once;
        int Dispatches;
        // The journal after the dispatches, then after each of the next frames.
        std::vector<std::string> Journal;
        // Sequences still waiting for a retained command after the last checked frame.
        size_t RunningAtEnd;
        bool BoundAtEnd;
    };
    // Take "AWB" in sequence: the dispatch writes "AW" and W holds the sequence, the first frame
    // changes nothing, and the second releases W, so B runs and the text is "AWB". With X in place
    // of W the second frame fails the command and B does not run.
    std::vector<Case> cases = {
        {"sequence", "ABC", true, false, 1, {"ABC"}, 0, true},
        {"released within Execute", "ARB", true, false, 1, {"ARB"}, 0, true},
        {"retain then release two frames later", "AWB", true, false, 1, {"AW", "AW", "AWB"}, 0, true},
        {"retain then fail later", "AXB", true, false, 1, {"AX", "AX", "AX", "AX"}, 0, true},
        {"fail in Execute", "AFB", true, false, 1, {"AF"}, 0, true},
        {"throw", "ATB", true, false, 1, {"AT"}, 0, true},
        {"retained for life", "ALB", true, false, 1, {"ALB"}, 0, true},
        {"a retained command holds its sequence", "AWB", true, false, 1, {"AW"}, 1, true},
        {"side by side nothing waits", "WAB", false, false, 1, {"WAB", "WAB", "WAB"}, 0, true},
        {"once: a second dispatch runs nothing", "AB", true, true, 2, {"AB"}, 0, false},
        {"once: a second dispatch while waiting runs nothing", "WB", true, true, 2, {"W", "W", "WB"}, 0, false},
        {"not once: every dispatch runs", "AB", true, false, 2, {"ABAB"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture, so the text is wiped here and the binding is undone at the
        // end of the loop.
        journal->Text.clear();
        auto binding = binder.Bind<GoSignal>();
        for (char kind : c.Commands) Add(binding, kind);
        if (c.InSequence) binding.InSequence();
        if (c.Once) binding.Once();

        auto signal = injector.Get<GoSignal>();
        for (int i = 0; i < c.Dispatches; ++i) signal->Dispatch();
        // Entry 0 is checked straight after the dispatches, before a frame has run. A case with a
        // single entry therefore leaves its W still waiting.
        for (size_t frame = 0; frame < c.Journal.size(); ++frame) {
            if (frame > 0) frames->RunFrame();
            EXPECT_EQ(journal->Text, c.Journal[frame]) << "after frame " << frame;
        }
        EXPECT_EQ(binder.RunningSequences(), c.RunningAtEnd);
        EXPECT_EQ(binder.HasBinding<GoSignal>(), c.BoundAtEnd);

        // In the Once cases the binding is already gone here, so Unbind has to accept a signal
        // without one.
        binder.Unbind<GoSignal>();
        while (frames->Pending() > 0) frames->RunFrame();  // lets waiting commands end
    }
    // Only the "ALB" case retains for life, with one dispatch, and the count outlasts the Unbind
    // of that case.
    EXPECT_EQ(binder.RetainedForLife(), 1u);
}

// A throw is logged as an error with the exception's text, a plain Fail as a warning. Both lines
// name the command and the signal without their namespace.
TEST_F(CommandBinderTest, AThrowingCommandIsLoggedByNameAndAFailedOneWarned) {
    binder.Bind<GoSignal>().To<NoteCommand<'A'>>().To<ThrowingCommand>().InSequence();
    binder.Bind<NamedSignal>().To<FailNowCommand>();
    injector.Get<GoSignal>()->Dispatch();
    injector.Get<NamedSignal>()->Dispatch("x");
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Command ThrowingCommand of GoSignal failed cannot go on"));
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "Command FailNowCommand of NamedSignal failed"));
}

// The exception comes while the command is being built, yet it counts as that command failing: the
// sequence stops, so A writes nothing.
TEST_F(CommandBinderTest, AMissingInjectionFailsTheCommandThatAskedForIt) {
    binder.Bind<GoSignal>().To<NeedsUnboundCommand>().To<NoteCommand<'A'>>().InSequence();
    injector.Get<GoSignal>()->Dispatch();
    EXPECT_EQ(journal->Text, "");
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Command NeedsUnboundCommand of GoSignal failed No binding for Unbound"));
}

TEST_F(CommandBinderTest, TheSignalBecomesAnInjectableSingletonAndCarriesItsPayload) {
    EXPECT_FALSE(injector.HasBinding<NamedSignal>());
    // One dispatch serves both kinds of Execute: the first command takes the string, the second
    // takes no argument.
    binder.Bind<NamedSignal>().To<PayloadCommand>().To<NoteCommand<'!'>>().InSequence();
    ASSERT_TRUE(injector.HasBinding<NamedSignal>());
    EXPECT_EQ(injector.Get<NamedSignal>(), injector.Get<NamedSignal>());
    injector.Get<NamedSignal>()->Dispatch("hello");
    EXPECT_EQ(journal->Text, "hello!");
}

TEST_F(CommandBinderTest, TwoSignalsMayRunTheSameCommand) {
    binder.Bind<GoSignal>().To<NoteCommand<'A'>>();
    binder.Bind<NamedSignal>().To<NoteCommand<'A'>>();
    injector.Get<GoSignal>()->Dispatch();
    injector.Get<NamedSignal>()->Dispatch("ignored");
    EXPECT_EQ(journal->Text, "AA");
}

// The injector and the binder end while W is still retained. The queued callback keeps W alive and
// the fixture owns the frames, so W still gets its Release two frames later, but B must not
// follow.
TEST_F(CommandBinderTest, ARetainedCommandThatOutlivesTheBinderEndsQuietly) {
    {
        Injector local;
        local.BindValue(journal);
        local.BindValue<IFrameCallbacks>(frames);
        CommandBinder shortLived{local};
        shortLived.Bind<GoSignal>().To<LaterCommand<'W', true>>().To<NoteCommand<'B'>>().InSequence();
        local.Get<GoSignal>()->Dispatch();
    }
    frames->RunFrame();
    frames->RunFrame();
    EXPECT_EQ(journal->Text, "W");
}

}  // namespace
}  // namespace cv
