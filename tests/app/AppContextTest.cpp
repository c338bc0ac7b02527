/*
 * Covers the two stages of the application context: construction puts services into process-wide
 * objects, and Start maps the bindings and then fires the start signal. A recording subclass notes
 * the order of the mapping hooks, while small commands bound to the start signal show that it
 * fired and that commands share one configuration. Config, Model, Runtime, Input and the logger
 * are reached through global access, so the tests compare what the container hands out with those
 * instances. The last test swaps bindings after Start, before it asks for the audio manager and
 * the localizer, and then drives them through signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/AppElement.h"
#include "app/BuiltInTexts.h"
#include "app/EngineGameStateProviderFactory.h"
#include "app/IConfig.h"
#include "app/SetupSettingsData.h"
#include "app/StartSignal.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "core/logging/DefaultLogger.h"
#include "core/audio/IAudioManager.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "core/text/ILocalizer.h"
#include "core/text/InitializeLocalizationCommand.h"
#include "core/text/LocalizationChangedSignal.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/resources/ResourceManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "core/IRoutineRunner.h"
#include "core/resources/TaskQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/loading/GameStateProviderFactory.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/json/JsonConverterService.h"
#include "service/web/WebClientFactory.h"
#include "support/AppContextFixture.h"
#include "support/CapturingLogger.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

// Bound into the container as one shared object, so the test reads the same number that the
// command raises.
struct StartCount {
    int Runs = 0;
};

// The counter is fetched in the constructor, so StartCount has to be bound before the signal makes
// the container build this command.
class CountingStartupCommand : public Command {
public:
    explicit CountingStartupCommand(Injector& injector) : _count(injector.Get<StartCount>()) {}
    void Execute() { ++_count->Runs; }

private:
    std::shared_ptr<StartCount> _count;
};

// Reads the configuration as a command of the start-up sequence would.
class ReadsConfigCommand : public Command {
public:
    explicit ReadsConfigCommand(Injector& injector) : _config(injector.Get<IConfig>()) {}
    // Storing a value, and not just holding the pointer, lets the test look for "de" in the
    // context's own configuration and so show that both are one object.
    void Execute() { _config->SetLocalization("de"); }

private:
    std::shared_ptr<IConfig> _config;
};

// Notes each mapping hook and then calls the base version, so the context under test is still
// mapped in full.
class RecordingContext : public AppContext {
public:
    using AppContext::AppContext;
    std::vector<std::string> Steps;

protected:
    // The comma operator completes Record before the base mapping begins, so Steps holds the order
    // in which the hooks are entered.
    void MapDomainModel() override { Record("domain model"), AppContext::MapDomainModel(); }
    void MapApp() override { Record("app"), AppContext::MapApp(); }
    void MapScene() override { Record("scene"), AppContext::MapScene(); }
    void InstantiateServices() override { Record("services"), AppContext::InstantiateServices(); }

private:
    void Record(const char* step) { Steps.push_back(step); }
};

using AppContextTest = test::AppContextFixture;

TEST_F(AppContextTest, ConstructionInstallsTheCoreServicesAndBindsNothing) {
    RecordingContext context(*view, environment);
    auto& config = Config::Instance();
    EXPECT_NE(dynamic_cast<DefaultLogger*>(Log::Logger().get()), nullptr);
    // The reference form of the cast throws std::bad_cast if another logger type is installed,
    // where the pointer form above yields null.
    EXPECT_FALSE(dynamic_cast<DefaultLogger&>(*Log::Logger()).IsEnabled(LogLevel::Debug));
    EXPECT_TRUE(config.IsMobile());
    EXPECT_EQ(Runtime::Instance().TargetFrameRate(), 60);
    EXPECT_NE(dynamic_cast<JsonConverterService*>(config.JsonConverter().get()), nullptr);
    EXPECT_NE(dynamic_cast<HttpWebClientFactory*>(WebClientFactory::Instance().get()), nullptr);
    auto* states = dynamic_cast<EngineGameStateProviderFactory*>(config.StateProviderFactory().get());
    // Stops the test here on a null pointer, because the next line dereferences it.
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->DataFolder(), "/tmp/data");
    EXPECT_NE(dynamic_cast<RoomConnectionFactory*>(config.ConnectionFactory().get()), nullptr);
    // The configuration was read through the JSON service installed before it.
    EXPECT_EQ(context.AppConfig()->AssetPolicy(), AssetPolicies::LocalVersions);

    // Calls made from the base constructor would not reach the overrides of RecordingContext, so
    // empty Steps cannot settle alone that nothing was mapped. The binding checks that follow look
    // at the container itself.
    EXPECT_TRUE(context.Steps.empty());
    EXPECT_FALSE(context.Injections().HasBinding<Config>());
    EXPECT_FALSE(context.Injections().HasBinding<IConfig>());
    EXPECT_FALSE(context.Injections().HasBinding<StartSignal>());
}

TEST_F(AppContextTest, FactoriesInstalledBeforeConstructionStay) {
    // The constructor supplies factories only where Config has none. The comparisons below are by
    // pointer, so even a replacement of the same type would fail them.
    auto connections = std::make_shared<GameConnectionFactory>();
    auto states = std::make_shared<GameStateProviderFactory>();
    Config::Instance().SetConnectionFactory(connections);
    Config::Instance().SetStateProviderFactory(states);
    AppContext context(*view, environment);
    EXPECT_EQ(Config::Instance().ConnectionFactory(), connections);
    EXPECT_EQ(Config::Instance().StateProviderFactory(), states);
}

TEST_F(AppContextTest, StartMapsTheFourTablesInOrderThenFiresStartSignalOnce) {
    RecordingContext context(*view, environment);
    // Comes after the construction, since the constructor leaves a DefaultLogger in place, as the
    // first test shows.
    Capture();
    auto count = std::make_shared<StartCount>();
    context.Injections().BindValue(count);
    // Both commands hang on one signal. ReadsConfigCommand needs IConfig, which has no binding
    // until Start maps the tables, so the signal must fire after the mapping.
    context.Commands().Bind<StartSignal>().To<CountingStartupCommand>().To<ReadsConfigCommand>();
    EXPECT_EQ(count->Runs, 0);

    context.Start();
    // A second Start must neither map nor fire again: Steps stays at four entries and Runs at 1.
    context.Start();
    EXPECT_EQ(context.Steps, (std::vector<std::string>{"domain model", "app", "scene", "services"}));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "All mapings complete!"));
    EXPECT_EQ(count->Runs, 1);

    // Every consumer of IConfig shares the context's one configuration.
    EXPECT_EQ(context.Injections().Get<IConfig>(), std::static_pointer_cast<IConfig>(context.AppConfig()));
    EXPECT_EQ(context.AppConfig()->Localization(), "de");
    // Config and Model are singletons returned by reference, so the container's pointer is
    // compared with their address.
    EXPECT_EQ(context.Injections().Get<Config>().get(), &Config::Instance());
    EXPECT_EQ(context.Injections().Get<Model>().get(), &Model::Instance());
    EXPECT_EQ(context.Injections().Get<EventManager>().get(), &EventManager::Instance());
    EXPECT_EQ(context.Injections().Get<IJsonConverter>(), Config::Instance().JsonConverter());
}

TEST_F(AppContextTest, ABadConfigFailsTheConstruction) {
    // The configuration is read while the context is constructed, so a policy it rejects surfaces
    // there and not at Start.
    environment.Resources.Set("config", R"({"asset_policy":"cdn"})");
    EXPECT_THROW(AppContext(*view, environment), std::exception);
}

TEST_F(AppContextTest, TheCoreServicesOfTheTablesAreBoundAsTheirRowsSay) {
    AppContext context(*view, environment);
    context.Start();
    auto& injections = context.Injections();
    // Two bindings of the same type are told apart by name. Each name must give one lasting queue,
    // and the two names must not share it.
    auto appQueue = injections.Get<TaskQueue>(AppElement::APP_INIT_QUEUE);
    auto sceneQueue = injections.Get<TaskQueue>(AppElement::SCENE_INIT_QUEUE);
    EXPECT_NE(appQueue, sceneQueue);
    EXPECT_EQ(appQueue, injections.Get<TaskQueue>(AppElement::APP_INIT_QUEUE));
    // Two requests giving the same pointer show a shared instance and not a new object per
    // request.
    EXPECT_EQ(injections.Get<ILocalSettingsProvider>(), injections.Get<ILocalSettingsProvider>());
    EXPECT_EQ(injections.Get<IRoutineRunner>(), injections.Get<IRoutineRunner>());

    // The routine runner's routines run on the context's object.
    int steps = 0;
    injections.Get<IRoutineRunner>()->RegisterForFixedUpdate([&] { ++steps; });
    // One whole fixed step is enough time for at least one fixed update; the exact count is left
    // open.
    Runtime::Instance().Advance(Runtime::Instance().FixedDeltaTime());
    EXPECT_GE(steps, 1);
}

TEST_F(AppContextTest, AudioLanguageAndSetupSettingsFollowTheirSignals) {
    auto backend = std::make_shared<RecordingAudioBackend>();
    // Has to be set before the context is constructed from this environment.
    environment.Audio = backend;
    AppContext context(*view, environment);
    context.Start();
    auto& injections = context.Injections();
    auto settings = std::make_shared<test::MemorySettings>();
    // Rebinds after Start, which maps its own rows, and before the localizer is requested, so that
    // the localizer works on this in-memory store.
    injections.BindValue<ILocalSettingsProvider>(settings);
    // What the start-up content leaves in the store.
    auto storage = std::make_shared<ResourceStorage>();
    storage->Add("English", std::make_shared<TextAsset>("English", R"({"hello":"Hello","hello Mobile":"Hi"})"), true);
    storage->Add("Russian", std::make_shared<TextAsset>("Russian", R"({"hello":"Privet"})"), true);
    storage->Add("Theme", std::make_shared<AudioClip>("Theme", std::vector<uint8_t>{1, 2, 3}), true);
    // The manager gets just the model and the filled storage, so the clip and the texts used below
    // must come from that storage.
    injections.BindValue<IResourceManager>(
        std::make_shared<ResourceManager>(nullptr, &Model::Instance(), nullptr, storage, nullptr, nullptr));

    auto audio = injections.Get<IAudioManager>();
    EXPECT_EQ(audio, injections.Get<IAudioManager>());
    EXPECT_TRUE(audio->PlayMusic("Theme"));
    injections.Get<ModelUnloadResourcesSignal>()->Dispatch();
    // Guards the index below: with fewer than two lines, the unsigned size() - 2 would wrap
    // around.
    ASSERT_GE(backend->Lines().size(), 2u);
    EXPECT_EQ(backend->Lines()[backend->Lines().size() - 2], "MusicPlayer stop");
    EXPECT_EQ(backend->Lines().back(), "SoundPlayer stop");

    auto localizer = injections.Get<ILocalizer>();
    EXPECT_EQ(localizer, injections.Get<ILocalizer>());
    auto startUp = Injector::Construct<InitializeLocalizationCommand>(injections);
    startUp->Execute();
    EXPECT_EQ(localizer->Locale(), "English");
    // The " Mobile" texts follow the input: a touch switches to them, the mouse back.
    EXPECT_EQ(localizer->GetValue("hello"), "Hello");
    Input::Instance().TouchDown(0, Vec2(1, 1));
    EXPECT_EQ(localizer->GetValue("hello"), "Hi");
    Input::Instance().SetMouseButton(0, true);
    EXPECT_EQ(localizer->GetValue("hello"), "Hello");
    Input::Instance().Reset();
    // The Russian table has no " Mobile" entry, so the plain text is expected whatever the input
    // was.
    injections.Get<LocalizationChangedSignal>()->Dispatch("Russian");
    EXPECT_EQ(localizer->GetValue("hello"), "Privet");
    EXPECT_EQ(settings->GetString("AppLanguage"), "Russian");

    auto setup = std::make_shared<Model::SetupInfo>();
    Model::Instance().SetSetup(setup);
    // Starts from level 2, so that the change to 1 made by the signal can be seen.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(2));
    // The leading true ends up in AllowDecks. The 1 goes two ways: into the store as the text "1"
    // and into the active quality level.
    injections.Get<SaveSetupSettingsSignal>()->Dispatch(SetupSettingsData{true, false, 1, false});
    EXPECT_TRUE(setup->AllowDecks);
    EXPECT_EQ(settings->GetString("QualitySettings"), "1");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // The model outlives this test, so the setup is taken out again.
    Model::Instance().SetSetup(nullptr);
}

}  // namespace
}  // namespace cv
