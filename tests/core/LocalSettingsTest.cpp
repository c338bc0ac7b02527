/*
 * Checks that the settings start from defaults, write themselves out when a setter is called and
 * read back after a restart. A restart is played by building a second Settings over the same
 * in-memory store, so whatever survives must have gone through the JSON text under
 * "LocalSettings".
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/Settings.h"
#include "service/json/JsonConverterService.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

using test::MemorySettings;

// One device: each Start() is the client starting again over the same store.
struct Device {
    // Made once per Device and shared by each Settings, which is what lets values outlive a
    // Start().
    std::shared_ptr<MemorySettings> Store = std::make_shared<MemorySettings>();
    std::unique_ptr<Settings> Start() {
        auto settings = std::make_unique<Settings>();
        settings->SettingsProvider = Store;
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        // Initialize comes last because the store and the converter have to be in place by then.
        settings->Initialize();
        return settings;
    }
};

TEST(LocalSettingsTest, FirstStartHasTheDefaultsAndWritesNothing) {
    Device device;
    auto settings = device.Start();
    EXPECT_FLOAT_EQ(0.75f, settings->SoundVolume());
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_TRUE(settings->IsInterfaceVisible());
    EXPECT_EQ(0, device.Store->Writes);
}

TEST(LocalSettingsTest, StoredValuesSurviveARestartAndTheInterfaceComesBack) {
    Device device;
    device.Store->Values["LocalSettings"] = R"({"sound_volume":0.3,"is_sound_on":true})";
    auto settings = device.Start();
    EXPECT_FLOAT_EQ(0.3f, settings->SoundVolume());
    settings->SetIsInterfaceVisible(false);
    // The hidden interface is written as false, yet the restart below shows it again: this one
    // value is stored but not restored.
    EXPECT_EQ(R"({"sound_volume":0.3,"is_sound_on":true,"is_interface_visible":false})",
              device.Store->Values["LocalSettings"]);
    auto restarted = device.Start();
    EXPECT_FLOAT_EQ(0.3f, restarted->SoundVolume());
    EXPECT_TRUE(restarted->IsInterfaceVisible());
}

TEST(LocalSettingsTest, ZeroVolumeAndSoundOffSurviveARestart) {
    Device device;
    auto settings = device.Start();
    // Zero and false must reach the stored text. If they were dropped as empty values, the restart
    // would come back with 0.75 and sound on.
    settings->SetSoundVolume(0);
    settings->SetIsSoundOn(false);
    auto restarted = device.Start();
    EXPECT_FLOAT_EQ(0.0f, restarted->SoundVolume());
    EXPECT_FALSE(restarted->IsSoundOn());
}

TEST(LocalSettingsTest, EverySetterAnnouncesAndWritesEvenWithoutAChange) {
    Device device;
    auto settings = device.Start();
    std::vector<std::string> heard;
    settings->SoundVolumeSignal->AddListener([&](float v) { heard.push_back("volume " + std::to_string(v)); });
    settings->SoundOnSignal->AddListener([&](bool v) { heard.push_back(v ? "on" : "off"); });
    settings->InterfaceVisibleSignal->AddListener([&](bool v) { heard.push_back(v ? "visible" : "hidden"); });
    settings->UpdateSignal->AddListener([&] { heard.push_back("update"); });
    settings->SetIsInterfaceVisible(true);
    settings->SetIsSoundOn(false);
    settings->SetSoundVolume(0.5f);
    // Each setter fires its own signal first and UpdateSignal second. Visible was already true,
    // and it is still announced and counted among the three writes.
    EXPECT_EQ((std::vector<std::string>{"visible", "update", "off", "update", "volume 0.500000", "update"}), heard);
    EXPECT_EQ(3, device.Store->Writes);
}

TEST(LocalSettingsTest, AnUnreadableStoredTextGivesTheDefaults) {
    Device device;
    // A cut-off object, a text where a number belongs, and an array instead of an object.
    for (const char* stored : {"{", R"({"sound_volume":"loud"})", "[1]"}) {
        device.Store->Values["LocalSettings"] = stored;
        auto settings = device.Start();
        EXPECT_FLOAT_EQ(0.75f, settings->SoundVolume()) << stored;
        EXPECT_TRUE(settings->IsSoundOn()) << stored;
    }
}

}  // namespace
}  // namespace cv
