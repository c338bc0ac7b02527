#pragma once
// A headless overlay for window tests: a 1920 x 1080 screen, the two overlay roots and their
// containers, the resource store with the built-in window templates, the window manager on
// a real input manager and the tests' scene facade (its scroll switch recorded), and a
// mediation binder that pairs views with mediators as the composition root does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/audio/AudioManager.h"
#include "core/audio/IAudioClipSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "core/input/InputManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Widget.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/Scene.h"
#include "platform/compose/Injector.h"
#include "platform/compose/MediationBinder.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/framework/DialogBehaviour.h"
#include "ui/framework/GuiMediator.h"
#include "ui/framework/OverlayScene.h"

namespace cv::test {

// The one sound the windows play: the click.
class ClickClip : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        return name == "Click" ? std::make_shared<SoundClip>(SoundClip{name, 1, nullptr}) : nullptr;
    }
};

// A plain window: its view and a mediator that counts its closes.
class PlainWindowView final : public ViewBehaviour {};
class PlainWindowMediator final : public GuiMediatorOf<PlainWindowView> {
public:
    explicit PlainWindowMediator(Injector& injector) : GuiMediatorOf(injector) {}
    void Close() override {
        ++Closes;
        GuiMediator::Close();
    }
    static inline int Closes = 0;
};

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        Screen::SetSize(1920, 1080);
        overlay = OverlayScene::Build();
        DialogTemplates::Register();
        // Plain windows stand in for the windows of later work.
        for (auto gui : {GUIElements::AlertDialog, GUIElements::NumPad, GUIElements::CatalogDetail, GUIElements::GameScreen}) {
            std::string name = EnumName(gui);
            storage->Add(name, std::make_shared<WindowTemplate>(name, [name](GameObject* parent) {
                             auto root = GameObject::Create(name, parent);
                             root->SetActive(false);
                             root->AddComponent<ClipPanel>();
                             root->AddComponent<Widget>()->SetSize(400, 300);
                             root->AddComponent<PlainWindowView>();
                             return root;
                         }),
                         true);
        }
        for (auto gui : {GUIElements::StartupBackground, GUIElements::ModalBlocker, GUIElements::DialogLoading,
                         GUIElements::HelpDialog, GUIElements::HelpDialog_de})
            DialogTemplates::AddToStore(*storage, gui);
        DialogTemplates::AddFrameworkTemplates(*storage);
        input = GameObject::Create("input")->AddComponent<InputManager>();
        injector.BindValue(closeSignal);
        injector.BindValue<IResourceManager>(resources);
        injector.BindValue<IInputManager>(input);
        injector.BindValue<IGameScene>(scene);
        mediators.Bind<PlainWindowView, PlainWindowMediator>();
        mediators.MediatePending();
        ViewBehaviour::SetBinder(&mediators);
        PlainWindowMediator::Closes = 0;
        manager = std::make_shared<DialogBehaviour>(injector);
    }
    void TearDown() override {
        if (_clickAudio) audio->Dispose();
        manager.reset();
        auto roots = Scene::Current().Roots();
        for (const auto& root : roots) Scene::Current().DestroyImmediate(root.get());
        PointerEventSystem::Instance().Reset();
        ViewBehaviour::SetBinder(nullptr);
        Log::Install(nullptr);
    }

    // Binds an audio manager that plays the click on a recording back end (for fixtures whose
    // windows click).
    void WithClickAudio() {
        audio->Backend = backend;
        audio->Clips = std::make_shared<ClickClip>();
        audio->Initialize();
        injector.BindValue<IAudioManager>(audio);
        _clickAudio = true;
    }
    // The one-shot sounds played so far.
    int Clicks() const {
        int n = 0;
        for (const auto& line : backend->Lines()) n += line.find("SoundPlayer one-shot") == 0;
        return n;
    }

    // One frame: deferred destruction happens at its end.
    void Frame(float dt = 1.0f / 60) { Runtime::Instance().Advance(dt); }

    static int32_t DepthOf(const std::shared_ptr<GameObject>& window) { return window->GetComponent<ClipPanel>()->Depth(); }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    OverlayScene overlay;
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<ResourceManager> resources =
        std::make_shared<ResourceManager>(nullptr, nullptr, nullptr, storage, nullptr, nullptr);
    std::shared_ptr<GuiCloseSignal> closeSignal = std::make_shared<GuiCloseSignal>();
    std::shared_ptr<FakeGameScene> scene = std::make_shared<FakeGameScene>();
    std::shared_ptr<InputManager> input;
    Injector injector;
    MediationBinder mediators{injector};
    std::shared_ptr<DialogBehaviour> manager;
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<AudioManager> audio = std::make_shared<AudioManager>();

private:
    bool _clickAudio = false;
};

}  // namespace cv::test
