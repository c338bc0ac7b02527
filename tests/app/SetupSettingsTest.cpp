/*
 * Runs SaveSetupSettingsCommand once per table row and checks the setup's permissions, the stored
 * quality level, the level in force and the log. Model, QualitySettings and Log are process-wide,
 * so each row sets its own start state, and the setup and log are taken out again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SaveSetupSettingsCommand.h"
#include "base/Log.h"
#include "engine/render/QualitySettings.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "support/CapturingLogger.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

TEST(SetupSettingsTest, PermissionsGoToTheSetupAndANewQualityLevelIsStoredAndApplied) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    struct Case {
        const char* What;
        bool HasSetup;
        int32_t Current;
        int32_t Chosen;
        const char* Stored;  // "" when nothing is written
        int32_t Applied;
        const char* Logged;
    } cases[] = {
        {"the current level", true, 2, 2, "", 2, ""},
        {"a lower level", true, 2, 0, "0", 0, ""},
        {"a level the engine lacks", true, 1, 3, "", 1, "there is no quality level 3"},
        {"no setup loaded", false, 2, 1, "1", 1, "no setup is loaded"},
    };
    for (const auto& c : cases) {
        log->Clear();
        auto setup = c.HasSetup ? std::make_shared<Model::SetupInfo>() : nullptr;
        Model::Instance().SetSetup(setup);
        // Makes rows independent: the second leaves level 0, yet the third must start from 1 to
        // show that the refused 3 changes nothing.
        ASSERT_TRUE(QualitySettings::SetQualityLevel(c.Current));
        auto store = std::make_shared<test::MemorySettings>();
        auto command = std::make_shared<SaveSetupSettingsCommand>(&Model::Instance(), store);
        command->Execute(SetupSettingsData{true, true, c.Chosen, false});

        if (setup) {
            EXPECT_TRUE(setup->AllowDecks) << c.What;
            EXPECT_TRUE(setup->AllowHand) << c.What;
        }
        EXPECT_EQ(store->GetString(SaveSetupSettingsCommand::QualityKey), c.Stored) << c.What;
        // Counts writes too, so storing the unchanged level 2 again would be noticed.
        EXPECT_EQ(store->Writes, std::string(c.Stored).empty() ? 0 : 1) << c.What;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.Applied) << c.What;
        if (*c.Logged) {
            EXPECT_TRUE(log->ContainsAny(c.Logged)) << c.What;
        }
        // A missing level or setup is only logged; the command must not fail over it.
        EXPECT_NE(command->State(), CommandState::Failed) << c.What;
    }
    Model::Instance().SetSetup(nullptr);
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
