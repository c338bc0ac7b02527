#pragma once
// What a test of the composition root needs before it makes an AppContext: the core's
// process-wide services as a fresh process has them (and again after the test, which the
// context installs its own into), a root view, and an environment whose built-in "config"
// reads local versions. The context installs its own logger; Capture() puts the test's back.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppEnvironment.h"
#include "app/startup/StartupCamera.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "service/web/WebClientFactory.h"
#include "support/CapturingLogger.h"

namespace cv::test {

class AppContextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        environment.Resources.Set("config", R"({"asset_policy":"LocalVersions"})");
        environment.DataFolder = "/tmp/data";
        // The start scene's camera, which the client's entry object carries.
        StartupCamera::AddTo(*view);
    }
    void TearDown() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        Log::Install(nullptr);
    }

    void Capture() { Log::Install(logger); }

    std::shared_ptr<CapturingLogger> logger = std::make_shared<CapturingLogger>();
    std::shared_ptr<GameObject> view = GameObject::Create("Main");
    AppEnvironment environment;
};

}  // namespace cv::test
