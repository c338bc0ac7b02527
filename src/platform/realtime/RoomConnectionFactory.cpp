/*
 * Gives an online model in Game or DemoGame mode a PhotonConnection on the room named after its
 * content and installation, and leaves other models to the base factory.
 */
#include "platform/realtime/RoomConnectionFactory.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "model/Model.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/PhotonConnection.h"

namespace cv {

std::string RoomConnectionFactory::RoomName(const Model& model) {
    return Format("{0}-{1}-{2}", model.ContentId(), "table", Config::Instance().ServerInstallation());
}

std::shared_ptr<GameConnection> RoomConnectionFactory::Create(Model* model) {
    PlatformConsole::Log("!!!!! <color=red>GameConnection Create</color>");
    // Has to precede the mode test and RoomName, which dereference model; the log line is written
    // even for null.
    if (!model) throw ArgumentNullException("model");
    if (Config::Instance().PlayMode() == PlayMode::Online &&
        (model->Mode() == ModelMode::Game || model->Mode() == ModelMode::DemoGame)) {
        auto connection = GameConnection::Make<PhotonConnection>(model, RoomName(*model));
        connection->Create();
        return connection;
    }
    return GameConnectionFactory::Create(model);
}

}  // namespace cv
