#pragma once
// One page of the rule-book viewer: a loading stub until its picture arrives, then the
// picture scaled to the page width (the width of the page area) keeping its aspect, or an
// error sign when the download failed or brought no picture. A page that is gone hears
// nothing of a late reply.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/overlay/UITexture.h"
#include "engine/runtime/Behaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class IResourceManager;
class IWebClient;
class Texture2D;

class GameRulesItemView : public Behaviour {
public:
    // Set in the template.
    std::weak_ptr<Widget> ContentPanel;
    std::weak_ptr<GameObject> LoadingStub;
    std::weak_ptr<GameObject> ErrorSign;
    std::weak_ptr<UITexture> Texture;
    // The widget whose width is the page width (the viewer's page area); set by the viewer.
    std::weak_ptr<Widget> WidthSource;
    Signal<> OnComplete;

    void Init(std::shared_ptr<IResourceManager> resources, std::string url, int32_t index,
              std::shared_ptr<Texture2D> texture, int32_t w, int32_t h);
    // The page's download, not yet sent; none before Init.
    std::shared_ptr<IWebClient> GetLoader();
    void ShowImage(const std::shared_ptr<Texture2D>& texture, int32_t w, int32_t h);
    void ShowError(const std::string& message);
    void ShowLoading(bool visible);
    // Scales a shown picture to the current page width again.
    void Adapt();

    int32_t Index() const { return _index; }
    const std::string& Url() const { return _url; }
    bool IsInitialized() const { return _initialized; }
    // The page's height as laid out: its picture's.
    float Height() const;

protected:
    void OnDestroy() override;

private:
    void HandleComplete(IWebClient& client);
    void HandleError(IWebClient& client);

    std::shared_ptr<IResourceManager> _resources;
    std::string _url;
    bool _initialized = false;
    int32_t _index = 0;
    std::shared_ptr<Texture2D> _shown;
};

}  // namespace cv
