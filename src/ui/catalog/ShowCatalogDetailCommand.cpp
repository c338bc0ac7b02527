/*
 * Runs one asynchronous load: Execute retains the command, shows the window and starts a web
 * request, whose callbacks lead to HandleLoaded through LoadSignal or to HandleFailed. Those two
 * and the view's CloseSignal all end in Finish, which releases the command. An answer can still
 * arrive after the view was closed, so the handlers check _finished and leave a finished command
 * alone.
 */
#include "ui/catalog/ShowCatalogDetailCommand.h"

#include <cmath>

#include "app/IWindowsManager.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/resources/ContentText.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/runtime/Screen.h"
#include "platform/compose/Injector.h"
#include "scene/SceneUtil.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientFactory.h"
#include "ui/catalog/CatalogDetailView.h"
#include "ui/framework/OverlayUiHelper.h"

namespace cv {

ShowCatalogDetailCommand::ShowCatalogDetailCommand(Injector& injector)
    : WindowManager(injector.Get<IWindowsManager>()), Screens(injector.TryGet<ScreenManager>()) {}

std::optional<std::string> ShowCatalogDetailCommand::RequestUrl(const std::string& url, int32_t width, int32_t height) {
    if (!ContentText::StartsWithIgnoreCase(url, "http://") && !ContentText::StartsWithIgnoreCase(url, "https://"))
        return std::nullopt;
    return SceneUtil::TextureUrl(url, width, height, false);
}

void ShowCatalogDetailCommand::Execute(const std::string& url) {
    Retain();
    Url = url;
    View = WindowManager->Show<CatalogDetailView>(GUIElements::CatalogDetail, ShowMethod::ModalVisualization,
                                                  RenderCamera::Relative, true);
    const Vec2 resolution = Screens ? Screens->CurrentResolution() : Vec2(Screen::Width(), Screen::Height());
    // The size asked of the server follows the screen: 1920 by 1080 gives about 1728 by 972.
    const auto width = static_cast<int32_t>(resolution.x * Scale);
    const auto height = static_cast<int32_t>(resolution.y * Scale);

    // The listeners and callbacks below own the command through this pointer, so it stays alive
    // while the request runs. It requires that a shared pointer already owns the command.
    auto self = std::static_pointer_cast<ShowCatalogDetailCommand>(shared_from_this());
    LoadSignal.AddListener([self](const std::shared_ptr<Texture2D>& texture) { self->HandleLoaded(texture); });
    if (View) {
        View->ShowLoading(true);
        _abort = View->CloseSignal.AddListener([self] { self->Finish(); });
    }

    const auto request = RequestUrl(Url, width, height);
    auto factory = WebClientFactory::Instance();
    // This way out also goes through HandleFailed, so the Retain above is matched by a Release
    // although no request was started.
    if (!request || !factory) {
        HandleFailed(request ? "no web client factory" : "not an http or https address: " + Url);
        return;
    }
    _client = factory->Get(*request, {}, true, false);
    _client->AddOnComplete([self](IWebClient& client) {
        // After an early close the picture is not even decoded.
        if (self->_finished) return;
        auto bytes = client.ResponseBytes();
        auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, true, client.Url());
        if (bytes && texture->LoadImage(*bytes)) self->LoadSignal.Dispatch(texture);
        else self->HandleFailed("the picture could not be read");
    });
    _client->AddOnError([self](IWebClient& client) {
        auto error = client.Error();
        // A failure that carries no exception is described by its status, such as "status 404".
        self->HandleFailed(error ? error->what() : Format("status {0}", client.StatusCode()));
    });
    _client->Execute();
}

void ShowCatalogDetailCommand::HandleLoaded(const std::shared_ptr<Texture2D>& texture) {
    if (_finished) return;
    if (View && texture) {
        View->ShowLoading(false);
        const float screenHeight = static_cast<float>(Screen::Height());
        const float textureHeight = static_cast<float>(texture->Height());
        // A minimised window reports no height: the picture then gets no size rather than an
        // infinite one.
        float height = 0, width = 0;
        if (screenHeight > 0 && textureHeight > 0) {
            // Converts texture pixels to root units, then applies Scale. With a screen 1080 high
            // and a root 1000 high, a texture of 800 by 540 gets the height 0.9 * 1000 / 1080 *
            // 540 = 450 and, by its aspect ratio, the width 666 after truncation.
            height = Scale * OverlayUiHelper::GetRootSize(RenderCamera::Relative).y / screenHeight * textureHeight;
            width = static_cast<float>(texture->Width()) / textureHeight * height;
        }
        View->Init(texture, static_cast<int32_t>(width), static_cast<int32_t>(height));
    }
    Finish();
}

void ShowCatalogDetailCommand::HandleFailed(const std::string& error) {
    if (_finished) return;
    Log::Error("Failed to load catalog element preview. Error: {0}", error);
    Finish();
}

void ShowCatalogDetailCommand::Finish() {
    if (_finished) return;
    // Set before the clean-up, so a call that comes back here during it returns at once and
    // Release runs a single time.
    _finished = true;
    if (View) View->CloseSignal.RemoveListener(_abort);
    LoadSignal.RemoveAllListeners();
    // The client's callbacks own the command and the command owns the client; letting go here
    // breaks that cycle, as clearing LoadSignal does for its listener.
    _client.reset();
    Release();
}

}  // namespace cv
