// Captures of the whole screen on the null back end: read back at the end of the frame they
// were asked in, before the present step, one read-back for the requests of a frame, a blank
// frame of the screen's size, and a screen without size giving nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace cv::test {
namespace {

// Asks for captures in its update, as the bug report's send does.
class Asker final : public Behaviour {
public:
    int Requests = 0;
    std::vector<std::string>* Order = nullptr;
    std::vector<std::shared_ptr<Texture2D>> Pictures;

protected:
    void Update() override {
        for (; Requests > 0; --Requests)
            ScreenCapture::Request([this](const std::shared_ptr<Texture2D>& picture) {
                Pictures.push_back(picture);
                Order->push_back("captured");
            });
    }
};

class ScreenCaptureTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0, 0, 1, 1});
        present = Runtime::Instance().Add(FrameSlot::Present, [this](float) { order.push_back("present"); });
        asker = GameObject::Create("asker")->AddComponent<Asker>();
        asker->Order = &order;
    }
    void TearDown() override {
        Runtime::Instance().Remove(present);
        SceneFixture::TearDown();
    }
    std::vector<std::string> order;
    std::shared_ptr<Asker> asker;
    int present = 0;
};

TEST_F(ScreenCaptureTest, TheRequestsOfAFrameShareOneReadBackBeforeThePresentStep) {
    RunFrames(1);
    order.clear();
    asker->Requests = 2;
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"captured", "captured", "present"}), order);
    ASSERT_EQ(2u, asker->Pictures.size());
    ASSERT_TRUE(asker->Pictures[0]);
    EXPECT_EQ(asker->Pictures[0], asker->Pictures[1]) << "one read-back";
    EXPECT_EQ(ScreenWidth, asker->Pictures[0]->Width());
    EXPECT_EQ(ScreenHeight, asker->Pictures[0]->Height());
    EXPECT_EQ(Vec4(0, 0, 1, 1), asker->Pictures[0]->GetPixel(0, 0)) << "blank: the colour the screen was cleared to";
    EXPECT_EQ(0u, ScreenCapture::Pending());
    RunFrames(1);
    EXPECT_EQ(2u, asker->Pictures.size()) << "nothing more";
}

TEST_F(ScreenCaptureTest, AScreenWithoutSizeGivesNoPicture) {
    Screen::SetSize(0, 0);
    asker->Requests = 1;
    RunFrames(1);
    ASSERT_EQ(1u, asker->Pictures.size());
    EXPECT_EQ(nullptr, asker->Pictures[0]);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot be captured"));
}

}  // namespace
}  // namespace cv::test
