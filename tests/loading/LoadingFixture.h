#pragma once
// A model, the HTTP transport and a local web service, for tests of the load paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"

namespace cv::test {

class LoadingTest : public ::testing::Test {
protected:
    // The names the recorder listens to.
    static std::vector<std::string> WatchedNames() {
        return {"Model.Empty",           "Model.Element.Added",         "Model.Loaded",
                "Model.LoadAborted",     "Model.Error.ElementLoadingError", "Model.Error.CreateSetupElementError",
                "Model.System.Notification", "Model.SuggestedServerAquired", "Model.UnloadReources",
                "Model.Error.ExeededRandomElementNumber"};
    }

    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        recorder = std::make_shared<RecordingProcessor>();
        for (const auto& name : WatchedNames()) EventManager::Instance().Subscribe(recorder, name);
    }

    Model& model() { return Model::Instance(); }

    // Pumps HTTP and drains the event queue until `count` events named `name` were seen.
    bool PumpUntilEvent(const std::string& name, size_t count = 1) {
        return PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            return Count(name) >= count;
        });
    }
    // Pumps HTTP and drains events until `requests` requests arrived and were answered.
    void Settle(int ms = 100) {
        PumpUntil(
            [&] {
                EventManager::Instance().ProcessQueue();
                return false;
            },
            ms);
    }

    // Pumps HTTP (the client sends on its pump) until `count` requests reached the server.
    bool WaitRequests(size_t count) {
        return PumpUntil([&] { return server.RequestCount() >= count; });
    }

    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : recorder->Names())
            if (e == name) ++n;
        return n;
    }
    // The recorded names without "Model.Empty" and without the ones before the last load.
    std::vector<std::string> Names() const { return recorder->Names(); }

    TestHttpServer server;
    std::shared_ptr<CapturingLogger> log;
    std::shared_ptr<RecordingProcessor> recorder;
};

}  // namespace cv::test
