// The whole client in process, drawn by the OpenGL back end on Mesa's software GL at 1280 x
// 720: the demo table as `corvana --table 1` opens it, the phone's game screen over it with the
// interface art, and the help window F1 opens showing its picture; and at the online table the
// pointer of another player (a scripted peer of the room) in the colour of that player's seat.
// Each picture is kept in the build tree (gl-output).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/ContentFolders.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/Widget.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "app/signals/ApplicationSignals.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "core/color/SeatDisplayColors.h"
#include "engine/render/Camera.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/cursors/NetworkCursor.h"
#include "support/ClientFixture.h"
#include "support/ScriptedRoomFactory.h"
#include "support/FramePump.h"
#include "support/OverlayPaths.h"
#include "ui/dialogs/MobileHelpView.h"

namespace cv {
namespace {

using test::At;
using test::Rgba;

class ClientFaceTest : public test::ClientFixture {
protected:
    ClientFaceTest() : ClientFixture("cv-client-face") {}
    void SetUp() override {
        ClientFixture::SetUp();
        std::string error;
        ASSERT_TRUE(gl.Open("client face test", Width, Height, error)) << error;
        Screen::SetSize(Width, Height);
        OverlayDrawList::Install();
        Physics::SetBackend(&physics);
        grabber = GameObject::Create("Grab");
        grab = grabber->AddComponent<test::ScreenGrab>(Width, Height);
    }
    void TearDown() override {
        Scene::Current().DestroyImmediate(grabber.get());
        ClientFixture::TearDown();
        Physics::SetBackend(nullptr);
        gl.Close();
    }

    // The share of a widget's pixels that are dark slate (a plate of the atlas) and near white
    // (its glyph): neither the table's cloth nor the background has either.
    struct Plate {
        double Slate = 0, White = 0;
    };
    Plate PlateOf(const Widget& widget) const {
        const auto corners = widget.WorldCorners();
        const Vec3 lo = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[0]);
        const Vec3 hi = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[2]);
        int slate = 0, white = 0, all = 0;
        for (int32_t y = static_cast<int32_t>(Height - hi.y); y < static_cast<int32_t>(Height - lo.y); ++y)
            for (int32_t x = static_cast<int32_t>(lo.x); x < static_cast<int32_t>(hi.x); ++x) {
                const Rgba p = At(grab->Shot, x, y);
                ++all;
                if (p.r < 70 && p.g < 80 && p.b < 100 && p.b > p.r + 4) ++slate;
                if (p.r > 180 && p.g > 180 && p.b > 180) ++white;
            }
        return {all ? static_cast<double>(slate) / all : 0, all ? static_cast<double>(white) / all : 0};
    }

    static constexpr int32_t Width = 1280, Height = 720;
    test::GlWindow gl;
    BulletPhysicsBackend physics;
    std::shared_ptr<GameObject> grabber;
    std::shared_ptr<test::ScreenGrab> grab;
};

TEST_F(ClientFaceTest, TheGameScreenShowsItsArtAndF1ShowsTheHelpPicture) {
    Boot(DemoTable());
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded >= 1; }, 60000)) << Dump();
    test::RunFrames(30);
    test::Keep(grab->Shot, "client-game-screen");
    EXPECT_TRUE(OverlayArt::Atlas(OverlayArt::InterfaceAtlas)) << "the client loads its interface art";

    // The main menu's button: its slate plate and white glyph over the table.
    auto menuButton = Scene::Current().Find(test::overlay::kMenuButton);
    ASSERT_NE(nullptr, menuButton);
    const Plate plate = PlateOf(*menuButton->GetComponent<Widget>());
    EXPECT_GT(plate.Slate, 0.3) << "the plate of the menu button";
    EXPECT_GT(plate.White, 0.015) << "the glyph on it";

    // F1 opens the phone's help window over the whole screen, showing its picture as it is.
    ScriptedInput input;
    input.KeyDown(KeyCode::F1).NextFrame().KeyUp(KeyCode::F1);
    test::RunFrames(6);
    test::Keep(grab->Shot, "client-help-window");
    auto help = Scene::Current().FindObjectOfType<MobileHelpView>();
    ASSERT_NE(nullptr, help) << Dump();
    auto picture = help->GetGameObject()->GetComponentInChildren<UITexture>()->MainTexture();
    ASSERT_NE(nullptr, picture);
    ASSERT_EQ(Width, picture->Width()) << "drawn one to one on this screen";
    int opaque = 0, matched = 0;
    for (int32_t y = 4; y < Height; y += 16)
        for (int32_t x = 4; x < Width; x += 16) {
            const Vec4 wanted = picture->GetPixel(x, y);
            if (wanted.a < 0.97f) continue;
            ++opaque;
            const Rgba seen = At(grab->Shot, x, y);
            const int r = static_cast<int>(wanted.r * 255), g = static_cast<int>(wanted.g * 255), b = static_cast<int>(wanted.b * 255);
            if (std::abs(seen.r - r) <= 10 && std::abs(seen.g - g) <= 10 && std::abs(seen.b - b) <= 10) ++matched;
        }
    EXPECT_GT(opaque, 400) << "the picture's cards cover much of the screen";
    EXPECT_GT(matched, opaque * 9 / 10) << "the screen shows the picture";

    // A click anywhere closes it.
    const Vec2 centre(Width / 2.0f, Height / 2.0f);
    input.MoveMouse(centre).NextFrame().MouseDown(0).NextFrame().MouseUp(0);
    test::RunFrames(6);
    EXPECT_EQ(nullptr, Scene::Current().FindObjectOfType<MobileHelpView>());
}

class OnlineFaceTest : public ClientFaceTest {
protected:
    void SetUp() override {
        ClientFaceTest::SetUp();
        Config::Instance().SetConnectionFactory(rooms);
    }
    void TearDown() override {
        context.reset();
        rooms->Room.reset();
        ClientFaceTest::TearDown();
    }

    // The pixels near `color` in a box of `half` pixels around a screen point (bottom-left
    // origin, as a camera gives it).
    int Near(const Vec3& screen, const Rgba& color, int half) const {
        int count = 0;
        const int32_t cx = static_cast<int32_t>(screen.x), cy = static_cast<int32_t>(Height - screen.y);
        for (int32_t y = std::max(0, cy - half); y < std::min(Height, cy + half); ++y)
            for (int32_t x = std::max(0, cx - half); x < std::min(Width, cx + half); ++x) {
                const Rgba p = At(grab->Shot, x, y);
                if (std::abs(p.r - color.r) <= 24 && std::abs(p.g - color.g) <= 24 && std::abs(p.b - color.b) <= 24) ++count;
            }
        return count;
    }

    std::shared_ptr<test::ScriptedRoomFactory> rooms = std::make_shared<test::ScriptedRoomFactory>();
};

TEST_F(OnlineFaceTest, AnotherPlayersPointerIsDrawnInTheColourOfTheirSeat) {
    auto table = DemoTable();
    table.Online = true;
    table.GuestName = "Alice";
    Boot(table);
    ASSERT_TRUE(test::RunFramesUntil([&] { return logger->IndexOf("Connection.Start()") >= 0; }, 60000)) << Dump();
    auto& model = Model::Instance();
    const auto& me = model.CurrentPlayer();
    me->SetStatus(PlayerStatus::Online);
    model.JoinNetworkPlayer(me->Id(), me->DisplayName(), 1, "", ClientPlatformType::Android, true, 0);
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; }, 60000)) << Dump();

    // Bob takes the red seat and points at a spot of the table's cloth, clear of its cards.
    const auto& peer = rooms->Room->AddPeer(2, 2002);
    peer.Send(NotificationCode::SeatJoined, {{ParameterCode::Element, RoomValue(int32_t{2})},
                                             {ParameterCode::Player, RoomValue(int32_t{2002})}});
    test::RunFrames(4);
    ASSERT_TRUE(peer.User()->Seat());
    const Vec3 spot(22, 0, -12);
    peer.Send(NotificationCode::CursorMoved,
              {{ParameterCode::Position, RoomValue(std::vector<float>{spot.x, spot.y, spot.z, 0, 0, 0})}});
    test::RunFrames(60);
    test::Keep(grab->Shot, "client-network-cursor");

    auto cursors = Scene::Current().FindObjectsOfType<NetworkCursor>();
    ASSERT_EQ(1u, cursors.size()) << "Bob's pointer, and none of Alice's own";
    auto* camera = Camera::Main();
    ASSERT_NE(nullptr, camera);
    const Vec3 at = camera->WorldToScreenPoint(cursors.front()->CurrentPosition());
    ASSERT_GT(at.z, 0) << "in front of the camera";
    const Color red = SeatDisplayColors::Of(SeatColor::Red);
    const Rgba seat{static_cast<int>(red.r * 255), static_cast<int>(red.g * 255), static_cast<int>(red.b * 255), 255};
    EXPECT_GT(Near(at, seat, 40), 40) << "the pointer in the red seat's colour at the spot Bob points at";
    EXPECT_GT(Near(at, {20, 24, 32, 255}, 40), 10) << "its dark rim";
}

}  // namespace
}  // namespace cv
