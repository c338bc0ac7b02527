#pragma once
// The table input tests' table: the element fixture with the camera 20 units above the table
// looking straight down, the input manager, the scene view on the scene root, the table
// surface wired to it, the model in the setup mode with the local player 1, and cards,
// boards and decks placed on the table with their receivers wired to the view as the scene
// controller wires them. The taps and drags go through the scripted input.
#include <memory>
#include <string>
#include <vector>

#include "core/input/InputManager.h"
#include "core/input/InputReciever.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/elements/Card.h"
#include "model/elements/GameBoard.h"
#include "model/events/EventManager.h"
#include "scene/elements/SceneSurface.h"
#include "scene/view/SceneView.h"
#include "scene/ElementTestSupport.h"

namespace cv::test {

class TableInputFixture : public ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        Model& model = Model::Instance();
        model.SetMode(ModelMode::Setup);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        cameraObject->GetTransform().SetPosition({0, 20, 0});
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        inputObject = GameObject::Create("InputManager");
        inputManager = inputObject->AddComponent<InputManager>();
        sceneRoot = GameObject::Create("scene");
        view = sceneRoot->AddComponent<SceneView>();
        view->SetSceneRoot(sceneRoot.get());
        view->SetGameScene(gameScene.get());
        gameScene->Domain = &model;
        gameScene->Input = inputManager.get();

        surfaceObject = GameObject::Create("SceneSurface");
        surfaceObject->GetTransform().SetPosition({0, -0.05f, 0});
        surfaceObject->AddComponent<BoxCollider>()->SetSize({400, 0.1f, 400});
        surface = surfaceObject->AddComponent<SceneSurface>();
        auto receiver = surfaceObject->AddComponent<InputReciever>();
        receiver->SetRecieverType(InputRecieverType::SceneObject);
        receiver->SetSceneObject(surface);
        surface->SetInputReciever(receiver);
        surface->Init();
        view->RegisterSceneSurface(*surface);
        RunFrames(1);
    }

    // An element of the kind placed at the point, wired to the view and registered.
    template <class T>
    SceneElement* Place(std::shared_ptr<ManifestInfo> manifest, int32_t id, const Vec3& at) {
        auto domain = DomainElement<T>(std::move(manifest), id);
        domain->State()->SetPosition(Vector3(at.x, at.y, at.z));
        return Wire(Build(domain));
    }
    SceneElement* Wire(SceneElement* element) {
        for (InputReciever* receiver : {element->InputReciever(), element->VerticalInputReciever()}) {
            if (!receiver) continue;
            receiver->SetRecieverType(InputRecieverType::SceneObject);
            receiver->SetSceneObject(std::static_pointer_cast<Component>(element->shared_from_this()));
            receiver->SetInputDispatcher(std::dynamic_pointer_cast<IInputDispatcher>(view->shared_from_this()));
            receiver->GetGameObject()->SetLayer(Layers::Scene);
        }
        view->AddElement(*element->GetGameObject());
        gameScene->Register(*element);
        return element;
    }

    Vec2 ScreenOf(const Vec3& world) const {
        Vec3 screen = camera->WorldToScreenPoint(world);
        return Vec2(screen.x, screen.y);
    }
    // Runs frames until every queued batch of input is handled.
    void RunInput() {
        while (input->Pending() > 1) RunFrames(1);
        RunFrames(1);
    }
    void Tap(const Vec2& at) {
        input->MoveMouse(at).NextFrame().MouseDown().NextFrame().MouseUp();
        RunInput();
    }
    // The drag starts a few pixels from the press, as a finger crosses the drag threshold.
    void Drag(const Vec2& from, const Vec2& to) {
        input->MoveMouse(from).NextFrame().MouseDown().NextFrame();
        input->MoveMouse(from + glm::normalize(to - from) * 12.0f).NextFrame();
        input->MoveMouse((from + to) * 0.5f).NextFrame().MoveMouse(to).NextFrame().MouseUp();
        RunInput();
    }

    // What a receiver stands for: "surface", or the element's id.
    std::string NameOf(const std::shared_ptr<InputReciever>& receiver) const {
        SceneObject* object = gameScene->GetSceneObject(receiver.get());
        if (!object) return "none";
        if (object->ObjectType() == SceneObjectType::SURFACE) return "surface";
        SceneElement* element = gameScene->GetSceneElement(receiver.get());
        return element ? std::to_string(element->Id()) : "?";
    }

    std::shared_ptr<GameObject> inputObject, sceneRoot, surfaceObject;
    std::shared_ptr<InputManager> inputManager;
    std::shared_ptr<SceneView> view;
    std::shared_ptr<SceneSurface> surface;
};

}  // namespace cv::test
