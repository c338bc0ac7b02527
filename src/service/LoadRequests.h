#pragma once
// The web-API requests of the model's load paths: element and setup manifests, the persistent
// id of a new setup element, the table and party description, and the suggested game server.
// Each returns an unstarted request from the installed WebClientFactory (null while none is
// installed); the caller adds its handlers and executes it.
#include <any>
#include <cstdint>
#include <memory>

#include "service/IWebClient.h"
#include "service/WebRequestBody.h"

namespace cv {

enum class ModelMode : int32_t;

class LoadRequests {
public:
    // GET "elements/{elementId}/manifest".
    static std::shared_ptr<IWebClient> ElementById(int64_t elementId, std::any tag = {});
    // GET "setups/{setupId}/manifest?Platform={Platform}".
    static std::shared_ptr<IWebClient> SetupById(int64_t setupId, std::any tag = {});
    // POST "setups/{setupPublicId}/elements/create" without a body.
    static std::shared_ptr<IWebClient> CreateSetupElement(int64_t setupPublicId, std::any tag = {});
    // GET of the table and party description: "tables/{tableId}/party/current/manifest?
    // Platform={Platform}", or for a local game on the phone the setup's manifest on the
    // content host ("api/games/{Platform}/setups/{id}/manifest").
    static std::shared_ptr<IWebClient> TableById(int64_t tableId, std::any tag = {});
    // POST "setups/{id}/gameserver/suggest" in Setup mode, "tables/{id}/gameserver/suggest"
    // otherwise, with the caller's body.
    static std::shared_ptr<IWebClient> GetServerUrl(ModelMode mode, int64_t id, WebRequestBody postObject,
                                                    std::any tag = {});
};

}  // namespace cv
