// The finish screen's friends commands against a test web service: the friends at a table,
// and adding and removing a friend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/friends/AddFriendCommand.h"
#include "app/friends/GetFriendsByTableCommand.h"
#include "app/friends/RemoveFriendCommand.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HttpPump.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using test::ScriptedReply;

// Sends real HTTP requests to a scripted local server. A command's answer therefore arrives later,
// and a test must pump through Answered before it checks anything.
class FriendsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the web clients at the test server, whose address is known only once it exists.
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        // The friend commands act for the current player, so the model needs one before they run.
        Model::Instance().UpdateCurrentPlayerId(7);
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        binder.Bind<GetFriendsByTableSignal>().To<GetFriendsByTableCommand>();
        binder.Bind<AddFriendSignal>().To<AddFriendCommand>();
        binder.Bind<RemoveFriendSignal>().To<RemoveFriendCommand>();
        // Stores one entry per signal. An outer list without entries thus means that no signal was
        // sent, while a signal with an empty list would leave one empty entry.
        SignalOf<SetFriendsByTableSignal>(injector)->AddListener(
            [this](const std::vector<int32_t>& ids) { answers.push_back(ids); });
    }
    // Until the server has seen `count` requests and every answer has been handled.
    bool Answered(size_t count) {
        // Both conditions are needed. The server may have seen a request whose answer is still on
        // its way, and nothing is pending before the first request goes out.
        return test::PumpUntil([&] { return server.RequestCount() >= count && HttpClient::Instance().PendingCount() == 0; });
    }

    test::ModelEnvironment env;
    test::TestHttpServer server;
    Injector injector;
    // Initialised with the injector, so it has to be declared after it.
    CommandBinder binder{injector};
    std::vector<std::vector<int32_t>> answers;
};

// The ids go out in the reply's order; a table without friends, a failed request and an
// unreadable reply send nothing at all (not an empty list).
TEST_F(FriendsCommandsTest, TheFriendsAtATableComeInTheRepliesOrderAndNoFriendsSendNothing) {
    struct Case {
        const char* Name;
        ScriptedReply Reply;
        std::vector<std::vector<int32_t>> Answers;
        bool LogsUnreadable;
    };
    // The first row spells its key in lower case and the others use a capital, so the reader must
    // accept both. An empty body and a failed request send nothing and are not reported as
    // unreadable; a bare list and a cut-off record are.
    const std::vector<Case> cases = {
        {"friends", ScriptedReply::Ok(R"({"friends":[31,5,17]})"), {{31, 5, 17}}, false},
        {"no friends", ScriptedReply::Ok(R"({"Friends":[]})"), {}, false},
        {"empty body", ScriptedReply::Ok(""), {}, false},
        {"failed", ScriptedReply::WithStatus(500), {}, false},
        {"a list instead of the record", ScriptedReply::Ok("[31]"), {}, true},
        {"malformed", ScriptedReply::Ok(R"({"Friends":[31,)"), {}, true},
    };
    int64_t table = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets a table of its own, starting at 41, so its path is new to the server and
        // exactly one request to it can be expected.
        ++table;
        const std::string path = "/api/tables/" + std::to_string(table) + "/friends";
        server.Script(path, c.Reply);
        answers.clear();
        env.Logger->Clear();
        // The server's count runs on across the cases, so the wait is for one request more than
        // before.
        const size_t before = server.RequestCount();
        SignalOf<GetFriendsByTableSignal>(injector)->Dispatch(table);
        ASSERT_TRUE(Answered(before + 1));
        ASSERT_EQ(1u, server.RequestsTo(path).size());
        EXPECT_EQ("GET", server.RequestsTo(path)[0].Method);
        EXPECT_EQ(c.Answers, answers);
        EXPECT_EQ(c.LogsUnreadable, env.Logger->Contains(LogLevel::Error, "the friends reply is unreadable"));
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "GetFriendsByTableCommand: Execute"));
        // Friends are logged one per line, so each id is looked for separately; for the rows
        // without an answer the loop checks nothing.
        for (const auto& ids : c.Answers)
            for (int32_t id : ids)
                EXPECT_TRUE(env.Logger->Contains(
                    LogLevel::Info, "GetFriendsByTableCommand: My friends by this table are: " + std::to_string(id)));
    }
}

TEST_F(FriendsCommandsTest, AddingAndRemovingAFriendRunTheCurrentPlayersFriendCommands) {
    // Starts listening before the requests are sent, so that no event is missed.
    test::EventTap tap({"Model.Player.FriendAdded", "Model.Player.FriendRemoved"});
    SignalOf<AddFriendSignal>(injector)->Dispatch(12);
    SignalOf<RemoveFriendSignal>(injector)->Dispatch(13);
    // The fixture, and with it the server, is new for each test, so the count starts at zero and
    // two means both requests.
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(1u, server.RequestsTo("/api/friends/add/12").size());
    EXPECT_EQ(1u, server.RequestsTo("/api/friends/remove/13").size());
    // The friend's id travels in the path, and the change is sent as a POST, unlike the GET that
    // reads the list.
    EXPECT_EQ("POST", server.RequestsTo("/api/friends/add/12")[0].Method);
    // The two requests run at once, so their answers may come in either order.
    auto queued = tap.QueuedNames();
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ((std::vector<std::string>{"Model.Player.FriendAdded", "Model.Player.FriendRemoved"}), queued);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "AddFriendCommand: Execute"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "RemoveFriendCommand: Execute"));
}

}  // namespace
}  // namespace cv
