/*
 * Turns one address into a picture on a page. Init stores the address and may show a ready
 * texture; GetLoader then builds the request and hooks its outcome to HandleComplete or
 * HandleError, leaving the sending to the caller. A good download and a ready texture both end in
 * ShowImage, which sizes the picture and dispatches OnComplete. Failures end in ShowError, which
 * does not dispatch it.
 */
#include "ui/menu/GameRulesItemView.h"

#include <cmath>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientFactory.h"

namespace cv {

void GameRulesItemView::Init(std::shared_ptr<IResourceManager> resources, std::string url, int32_t index,
                             std::shared_ptr<Texture2D> texture, int32_t w, int32_t h) {
    Log::Debug("Init rule page: " + url);
    _resources = std::move(resources);
    _url = std::move(url);
    _index = index;
    // Must be set before ShowImage, which returns at once while it is false.
    _initialized = true;
    if (texture) ShowImage(texture, w, h);
}

std::shared_ptr<IWebClient> GameRulesItemView::GetLoader() {
    if (!_initialized) return nullptr;
    auto factory = WebClientFactory::Instance();
    if (!factory) {
        ShowError("No web client factory: the rule page cannot be loaded, url: " + _url);
        return nullptr;
    }
    ShowLoading(true);
    auto client = factory->Get(_url, {}, true, false);
    // The page may go before its reply comes.
    std::weak_ptr<GameRulesItemView> self = std::static_pointer_cast<GameRulesItemView>(shared_from_this());
    client->AddOnComplete([self](IWebClient& sender) {
        if (auto page = self.lock()) page->HandleComplete(sender);
    });
    client->AddOnError([self](IWebClient& sender) {
        if (auto page = self.lock()) page->HandleError(sender);
    });
    return client;
}

void GameRulesItemView::HandleComplete(IWebClient& client) {
    if (!_initialized) return;
    auto bytes = client.ResponseBytes();
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, true, client.Url());
    // Minus one for both sizes makes ShowImage take the texture's own width and height.
    if (bytes && texture->LoadImage(*bytes)) ShowImage(texture, -1, -1);
    else ShowError("Loaded image is null, url: " + client.Url());
    client.Dispose();
}

void GameRulesItemView::HandleError(IWebClient& client) {
    if (!_initialized) return;
    auto error = client.Error();
    ShowError(error ? error->what() : "The rule page was not loaded, url: " + client.Url());
}

void GameRulesItemView::ShowImage(const std::shared_ptr<Texture2D>& texture, int32_t w, int32_t h) {
    if (!_initialized || !texture) return;
    ShowLoading(false);
    if (w < 0) w = texture->Width();
    if (h < 0) h = texture->Height();
    auto panel = ContentPanel.lock();
    // The panel takes the page area's width before that width is read below; otherwise the picture
    // would be scaled to the earlier one.
    if (auto source = WidthSource.lock(); panel && source) panel->SetSize(source->Width(), panel->Height());
    const float width = panel ? panel->Width() : static_cast<float>(w);
    if (auto picture = Texture.lock()) {
        picture->SetColor(Vec4(1, 1, 1, 1));
        // The height keeps the aspect, rounded down: a 1000 by 1500 picture on a panel 500 wide
        // becomes 750 high. A width of 0 gives height 0 instead of a division by zero.
        picture->SetSize(width, w > 0 ? std::floor(static_cast<float>(h) * (width / static_cast<float>(w))) : 0);
        picture->SetMainTexture(texture);
    }
    // Kept so that Adapt can size the same picture again without another download.
    _shown = texture;
    // Adapt comes through here too, so listeners must expect more than one dispatch for a page.
    OnComplete.Dispatch();
}

void GameRulesItemView::ShowError(const std::string& message) {
    if (auto stub = LoadingStub.lock()) stub->SetActive(false);
    if (auto sign = ErrorSign.lock()) sign->SetActive(true);
    Log::Error(message);
}

void GameRulesItemView::ShowLoading(bool visible) {
    if (!_initialized) return;
    if (auto stub = LoadingStub.lock()) stub->SetActive(visible);
}

void GameRulesItemView::Adapt() {
    if (_initialized && _shown) ShowImage(_shown, -1, -1);
}

float GameRulesItemView::Height() const {
    auto picture = Texture.lock();
    return picture ? picture->Height() : 0;
}

void GameRulesItemView::OnDestroy() {
    // From here on both handlers and ShowImage return early, so a reply that still reaches the
    // object changes nothing.
    _initialized = false;
    OnComplete.RemoveAllListeners();
    Behaviour::OnDestroy();
}

}  // namespace cv
