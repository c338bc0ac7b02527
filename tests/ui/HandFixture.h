#pragma once
// The hand panel on a headless overlay: the panel's window built from its template (its row
// 1000 units wide), the tests' scene facade as the element registry, and hand elements with
// the scene objects the pictures copy their models from.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/WindowTemplate.h"
#include "model/Config.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/elements/PictureCounter.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"
#include "support/HeardSounds.h"
#include "support/SceneElementStub.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/hand/HandTemplates.h"

namespace cv::test {

class HandFixture : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        HandTemplates::Register();
        Config::Instance().SetIsMobile(false);
        auto window = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::HandPanel))
                          ->Instantiate(overlay.RelativeDialogs.get());
        window->SetActive(true);
        panel = window->GetComponent<HandPanelView>();
        container = panel->ElementsContainer.lock();
        container->SetSize(1000, 160);
        panel->Init(nullptr, nullptr, nullptr, scene);
        mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
    }
    void TearDown() override {
        Config::Instance().SetIsMobile(false);
        OverlayFixture::TearDown();
    }

    // A hand element of a kind, with its scene object registered; `handSize` is the
    // manifest's hand size in percent (0: the default).
    template <class E = Card>
    std::shared_ptr<E> Held(GameElementType type = GameElementType::Cards, int32_t handSize = 0,
                            Vec3 box = Vec3(2, 3, 0.1f)) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementName = "E";
        manifest->ElementType = type;
        manifest->HandSizePercentage = handSize;
        manifest->BoundingBox = std::make_shared<Vector3>(box.x, box.y, box.z);
        auto element = std::make_shared<E>();
        element->SetManifest(manifest);
        element->SetId(++_nextId);
        OnTable(element);
        return element;
    }
    std::shared_ptr<SceneElement> OnTable(const std::shared_ptr<Element>& element) {
        auto sceneElement = SceneElementStub(element, mesh, picture);
        scene->Register(*sceneElement);
        tableObjects.push_back(sceneElement->GetGameObject()->shared_from_this());
        log->Clear();
        return sceneElement;
    }
    // Lets the pictures' tweens come to rest.
    void Settle() {
        for (int i = 0; i < 8; ++i) Frame(0.1f);
    }
    // The one-shot sounds heard in each of `frames` frames of 0.1 s, their total, and whether
    // no two of them came within `spacing` frames.
    struct SoundFrames {
        size_t Total = 0;
        bool Spaced = true;
    };
    SoundFrames HearFrames(HeardSounds& sounds, int frames, size_t spacing) {
        std::vector<size_t> heard;
        for (int frame = 0; frame < frames; ++frame) {
            Frame(0.1f);
            heard.push_back(sounds.Take().size());
        }
        SoundFrames result;
        for (size_t i = 0; i < heard.size(); ++i) {
            result.Total += heard[i];
            size_t window = 0;
            for (size_t j = i; j < std::min(heard.size(), i + spacing); ++j) window += heard[j];
            result.Spaced = result.Spaced && window <= 1;
        }
        return result;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto& view : panel->Elements) xs.push_back(view->GetTransform().LocalPosition().x);
        return xs;
    }

    std::shared_ptr<HandPanelView> panel;
    std::shared_ptr<Widget> container;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("piece");
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(1, 1);
    std::vector<std::shared_ptr<GameObject>> tableObjects;

private:
    int32_t _nextId = 100;
};

}  // namespace cv::test
