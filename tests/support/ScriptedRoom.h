#pragma once
// An in-process room for tests of several players: the test plays the other clients.
//
//   ScriptedRoom room(&Model::Instance());            // installs itself as the model's connection
//   auto& peer = room.AddPeer(/*actor*/ 2, /*userId*/ 7); // player 7 joins the model with actor 2
//   peer.Send(NotificationCode::ElementDropped, {{ParameterCode::Element, RoomValue(int32_t{5})}, ...});
//   room.SentWith(NotificationCode::ElementMoved);    // what this client sent, with its flags
//   room.Deliver(99, 2, table);                       // a raw event, any code, from any actor
//
// A peer's message travels as the real-time connection hands it over: encoded and decoded
// by the room client's binary encoding (so a test sees exactly what survives the wire), its
// sender resolved by actor number among the model's players (null when none; a found sender
// is marked online), codes above 99 never handed on, and then the connection's own handler
// registry. What this client sends is recorded after the same round trip; a message to all
// is also handed back to this client's handlers, as the room does.
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "commands/frame/NotificationHandlers.h"
#include "service/connection/GameConnection.h"
#include "service/connection/RoomTable.h"

namespace cv {
class Model;
class Player;
}  // namespace cv

namespace cv::test {

class ScriptedRoom {
public:
    struct Message {
        uint8_t Code;
        RoomTable Data;
        bool Reliable;
        bool SendAll;
    };

    // One scripted client of the room.
    class Peer {
    public:
        int32_t Actor() const { return _actor; }
        const std::shared_ptr<cv::Player>& User() const { return _player; }
        // Sends one room message from this peer to this client.
        void Send(NotificationCode code, const RoomTable& data) const;

    private:
        friend class ScriptedRoom;
        Peer(ScriptedRoom* room, int32_t actor, std::shared_ptr<cv::Player> player)
            : _room(room), _actor(actor), _player(std::move(player)) {}
        ScriptedRoom* _room;
        int32_t _actor;
        std::shared_ptr<cv::Player> _player;
    };

    // Installs a joined connection on the model; the local player takes actor 1.
    explicit ScriptedRoom(Model* model);
    ~ScriptedRoom();
    ScriptedRoom(const ScriptedRoom&) = delete;
    ScriptedRoom& operator=(const ScriptedRoom&) = delete;

    // A player of the table with that user id and actor number (joined to the model).
    Peer& AddPeer(int32_t actor, int32_t userId);
    // A raw room event: any code, from any actor (one without a player gives a null sender).
    void Deliver(uint8_t code, int32_t actor, const RoomTable& data);

    // The user id the room names as the party's scoring master (-1, the default: nobody).
    void SetScoringMaster(int32_t userId);

    const std::vector<Message>& Sent() const;
    std::vector<Message> SentWith(NotificationCode code) const;
    void ClearSent();

private:
    class Connection;

    Model* _model;
    std::shared_ptr<Connection> _connection;
    std::vector<std::unique_ptr<Peer>> _peers;
};

}  // namespace cv::test
