#pragma once
// This process's model at an online table: configured as the client configures it, with one
// card, on a real game connection joined to a room of a running roomd. Shared by the room
// benchmarks and by the peer program that plays the other client (bench/peer).
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/Config.h"
#include "model/elements/Card.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/records/ManifestInfo.h"

namespace cv::bench {

class OnlineTable {
public:
    static constexpr int32_t ContentId = 4711;
    static constexpr int32_t CardId = 5;

    // Joins the table's room at `roomAddress` as user `userId`; throws when that fails within
    // a few seconds.
    OnlineTable(const std::string& roomAddress, int32_t userId) {
        PlatformConsole::SetEnabled(false);
        auto& config = Config::Instance();
        config.SetPhotonAddress(roomAddress);
        config.SetPhotonAppId("app");
        config.SetServerInstallation("bench");
        config.SetPlatform(ClientPlatformType::Standalone);
        config.SetPlayMode(PlayMode::Online);
        auto& model = Model::Instance();
        // Nothing of another benchmark's table (its game, seats or elements) stays.
        model.Clear();
        model.SetMode(ModelMode::Game);
        model.SetContentId(ContentId);
        model.CurrentPlayer()->SetId(userId);
        auto card = std::make_shared<cv::Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetId(CardId);
        model.AddElementInternal(card, nullptr);
        _card = card;

        _connection = std::dynamic_pointer_cast<PhotonConnection>(RoomConnectionFactory().Create(&model));
        if (!_connection) throw std::runtime_error("no room connection");
        model.SetConnection(_connection);
        if (!PumpUntil([&] { return _connection->State() == ConnectionState::Joined; }))
            throw std::runtime_error("the room was not joined");
        _connection->Start();
    }
    ~OnlineTable() {
        _connection->Close();
        Model::Instance().SetConnection(nullptr);
        Model::Instance().Clear();
        Model::Instance().SetMode(ModelMode::Undefined);
        EventManager::Instance().Clear();
    }
    OnlineTable(const OnlineTable&) = delete;
    OnlineTable& operator=(const OnlineTable&) = delete;

    const std::shared_ptr<Element>& TheCard() const { return _card; }

    // One pump of the connection and the event queue, as a frame of the client has them.
    void Pump() {
        _connection->Service();
        EventManager::Instance().ProcessQueue();
    }

    // Pumps until `done`, at most a few seconds; whether it came.
    template <class Done>
    bool PumpUntil(Done&& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Pump();
        }
        return true;
    }

private:
    std::shared_ptr<PhotonConnection> _connection;
    std::shared_ptr<Element> _card;
};

}  // namespace cv::bench
