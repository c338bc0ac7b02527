#pragma once
// webd started as a process on a data folder of the test's own (a small setup and its table,
// one content file, and a link that leads out of the folder), with plain HTTP calls to it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/WebdProcess.h"

namespace cv::test {

using Json = nlohmann::ordered_json;

// Setup 5: a card manifest and a deck manifest, two cards (2 and 3), two seats.
inline const char* kWebdSetup = R"({
  "SetupId": 5, "SetupPublicId": 5, "SetupName": "Small", "GameName": "Test game",
  "Manifest": [{"ElementId": 100, "PublicElementId": 10, "ElementType": 1},
               {"ElementId": 300, "PublicElementId": 30, "ElementType": 50}],
  "Elements": [{"GameSetupElementId": 2, "ElementId": 100, "Properties": "{\"Locked\":true}"},
               {"GameSetupElementId": 3, "ElementId": 100, "Properties": ""}],
  "Seats": [{"Position": 1, "Color": 1, "Elements": []}, {"Position": 2, "Color": 2, "Elements": []}]
})";

class WebdTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/webd-test-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        data = root / "data";
        Write("setups/5.json", kWebdSetup);
        Write("tables/7.json", R"({"GameTableId": 7, "GamePartyId": 70, "Status": 15, "SetupId": 5})");
        Write("content/images/ok.txt", "fine");
        std::filesystem::create_directories(root / "outside");
        std::ofstream(root / "outside" / "secret.txt") << "secret";
        std::filesystem::create_directory_symlink(root / "outside", data / "content" / "link");
        record = (root / "record.jsonl").string();
        webd = std::make_unique<WebdProcess>(data.string(), record);
        http = std::make_unique<httplib::Client>("127.0.0.1", webd->Port());
    }
    void TearDown() override {
        http.reset();
        webd.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = data / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A POST with a JSON body (none when empty) and, when given, the session cookie.
    httplib::Result Post(const std::string& path, const std::string& body = {}, const std::string& token = {}) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Cookie", "other=1; cv-jwt=" + token);
        return http->Post(path.c_str(), headers, body, "application/json");
    }
    Json GetJson(const std::string& path) {
        auto res = http->Get(path.c_str());
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << path << ": " << res->body;
        return Json::parse(res->body);
    }
    Json Table() { return GetJson("/api/tables/7/party/current/manifest?Platform=Android"); }
    // The state text of one element of the table, read as JSON.
    Json ElementState(const Json& table, int id) {
        for (const auto& element : table["Elements"])
            if (element["GameSetupElementId"] == id) {
                std::string text = element.value("Properties", "");
                return text.empty() ? Json::object() : Json::parse(text);
            }
        return nullptr;
    }
    // Signs a new guest in; its session token.
    std::string SignIn(const std::string& name) {
        auto res = Post("/api/users/registerdemo", Json{{"DisplayName", name}}.dump());
        EXPECT_TRUE(res && res->status == 200);
        if (!res) return {};
        const std::string login = Json::parse(res->body)["Login"];
        res = Post("/api/auth", Json{{"UserName", login}, {"Password", ""}, {"Provider", "credentials"}}.dump());
        EXPECT_TRUE(res && res->status == 200);
        if (!res) return {};
        return Json::parse(res->body)["Token"];
    }

    std::filesystem::path root, data;
    std::string record;
    std::unique_ptr<WebdProcess> webd;
    std::unique_ptr<httplib::Client> http;
};

}  // namespace cv::test
