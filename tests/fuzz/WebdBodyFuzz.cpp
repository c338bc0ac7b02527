// Fuzz target of webd's request-body handling: the first byte picks one of the calls that
// read a body, the rest is the body, sent by a signed-in guest at the demo table. An answer
// is a success or a refusal with its reason (400, 401, 404, 409), never a failure of the
// service itself (500); every answer is JSON; and a refused request changes nothing that the
// table's calls show.
#include <iterator>

#include <nlohmann/json.hpp>

#include "../../tools/webd/WebApi.h"
#include "FuzzCheck.h"

using namespace cv;
using namespace cv::webd;

namespace {

constexpr const char* Calls[] = {
    "/api/tables/1/party/current/state/update",
    "/api/tables/1/party/current/turn",
    "/api/tables/1/party/current/turnstep",
    "/api/tables/1/party/current/finish/confirm",
    "/api/tables/1/party/current/tracktime",
    "/api/tables/1/seat/1/color",
    "/api/tables/1/messages",
    "/api/tables/1/notifications/userenteredgame",
    "/api/tables/1/textstatus",
    "/api/tables/1/players/current/cameras/save",
    "/api/users/registerdemo",
    "/api/auth",
    "/api/users/current/session/ping",
    "/api/users",
    "/api/support/bugs/submit",
};

Call MakeCall(const std::string& method, const std::string& path, std::string body, const std::string& token) {
    Call call;
    call.Method = method;
    CV_FUZZ_CHECK(WebApi::SplitPath(path, call.Segments), "the target's own paths are sound");
    call.Body = std::move(body);
    call.SessionToken = token;
    return call;
}

std::string Field(const std::string& json, const char* name) {
    return nlohmann::json::parse(json).at(name).get<std::string>();
}

// What the table's calls show: its party document and its chat.
std::string TableView(WebApi& api) {
    const Reply manifest = api.Handle(MakeCall("GET", "/api/tables/1/party/current/manifest", {}, {}));
    const Reply chat = api.Handle(MakeCall("GET", "/api/tables/1/messages", {}, {}));
    CV_FUZZ_CHECK(manifest.Status == 200 && chat.Status == 200, "the demo table answers");
    return manifest.Body + "\n" + chat.Body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const DataFolder folder = [] {
        DataFolder demo;
        std::string reason;
        CV_FUZZ_CHECK(demo.Open(CV_DEMO_DIR, reason), "the demo data folder opens");
        return demo;
    }();
    WebApi api(folder);
    const Reply guest = api.Handle(MakeCall("POST", "/api/users/registerdemo", R"({"DisplayName":"Fuzz"})", {}));
    const std::string login = Field(guest.Body, "Login");
    const Reply auth = api.Handle(MakeCall("POST", "/api/auth", R"({"UserName":")" + login + R"("})", {}));
    const std::string token = Field(auth.Body, "Token");
    const std::string before = TableView(api);

    const std::string body(fuzz::Text({data + 1, size - 1}));
    const Reply reply = api.Handle(MakeCall("POST", Calls[data[0] % std::size(Calls)], body, token));
    if (reply.Status == 500) std::fprintf(stderr, "500: %s\n", reply.Body.c_str());
    CV_FUZZ_CHECK(reply.Status == 200 || reply.Status == 400 || reply.Status == 401 || reply.Status == 404 ||
                    reply.Status == 409,
                "an answer is a success or a refusal");
    CV_FUZZ_CHECK(reply.Body.empty() || nlohmann::json::accept(reply.Body), "every answer is JSON");
    if (reply.Status != 200) CV_FUZZ_CHECK(TableView(api) == before, "a refused request changes nothing");
    // A saved state keeps the table readable as the client reads it: every element's state is
    // a JSON text again.
    const auto table = nlohmann::json::parse(api.Handle(MakeCall("GET", "/api/tables/1/party/current/manifest", {}, {})).Body);
    if (table.contains("Elements"))
        for (const auto& element : table["Elements"])
            if (element.contains("Properties") && element["Properties"].is_string())
                CV_FUZZ_CHECK(nlohmann::json::accept(element["Properties"].get<std::string>()),
                            "every element's state stays a JSON text");
    return 0;
}
