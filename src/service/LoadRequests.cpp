/*
 * Builds each address from a configured base, a path and an id, and passes it to the web client
 * factory. Factory and configuration are looked up anew on each call, so a change to either takes
 * effect with the next request. The bases are joined to the paths without a separator, so they
 * have to end in a slash.
 */
#include "service/LoadRequests.h"

#include <string>

#include "model/Config.h"
#include "model/Format.h"
#include "model/Model.h"
#include "service/WebClientFactory.h"

namespace cv {


namespace {
// Returned as a shared pointer, so the factory stays alive through the call even if another one is
// installed meanwhile.
std::shared_ptr<WebClientFactory> Factory() { return WebClientFactory::Instance(); }
std::string Api() { return Config::Instance().ApiUrl(); }
// The platform is sent under its enum member name, so renaming a member changes the addresses.
std::string PlatformName() { return std::string(EnumName(Config::Instance().Platform())); }
}  // namespace

std::shared_ptr<IWebClient> LoadRequests::ElementById(int64_t elementId, std::any tag) {
    auto factory = Factory();
    if (!factory) return nullptr;
    return factory->Get(Api() + "elements/" + std::to_string(elementId) + "/manifest", std::move(tag));
}

std::shared_ptr<IWebClient> LoadRequests::SetupById(int64_t setupId, std::any tag) {
    auto factory = Factory();
    if (!factory) return nullptr;
    return factory->Get(Api() + "setups/" + std::to_string(setupId) + "/manifest?Platform=" + PlatformName(),
                        std::move(tag));
}

std::shared_ptr<IWebClient> LoadRequests::CreateSetupElement(int64_t setupPublicId, std::any tag) {
    auto factory = Factory();
    if (!factory) return nullptr;
    return factory->Post(Api() + "setups/" + std::to_string(setupPublicId) + "/elements/create", {}, std::move(tag));
}

std::shared_ptr<IWebClient> LoadRequests::TableById(int64_t tableId, std::any tag) {
    auto factory = Factory();
    if (!factory) return nullptr;
    const Config& config = Config::Instance();
    config.Log()->Error(
        Format("TABLE ID '{0}', IS MOBILE '{1}', PLAY MODE '{2}'.", tableId, config.IsMobile(), config.PlayMode()));
    // Both conditions are needed to leave the table path. The id is then used as a setup id: 42
    // asks for "setups/42/manifest" on the content host, with the platform in the path and not in
    // the query.
    if (config.IsMobile() && (config.PlayMode() == PlayMode::HotSeat || config.PlayMode() == PlayMode::Solo))
        return factory->Get(config.ContentUrl() + "api/games/" + PlatformName() + "/setups/" + std::to_string(tableId) +
                                "/manifest",
                            std::move(tag));
    return factory->Get(Api() + "tables/" + std::to_string(tableId) + "/party/current/manifest?Platform=" +
                            PlatformName(),
                        std::move(tag));
}

std::shared_ptr<IWebClient> LoadRequests::GetServerUrl(ModelMode mode, int64_t id, WebRequestBody postObject,
                                                       std::any tag) {
    auto factory = Factory();
    if (!factory) return nullptr;
    // Modes are not listed one by one, so a mode added later uses the tables path unless it is
    // handled here.
    const std::string kind = mode == ModelMode::Setup ? "setups/" : "tables/";
    return factory->Post(Api() + kind + std::to_string(id) + "/gameserver/suggest", std::move(postObject),
                         std::move(tag));
}

}  // namespace cv
