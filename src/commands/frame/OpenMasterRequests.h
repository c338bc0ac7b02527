#pragma once
// The master-resolved requests this client sent that no answer has closed yet. The room's
// master may change while one is open (it left the room or stood up): the requester then sends
// it again to the new master, or resolves it here when it became the master itself, so that no
// temporary deck, face or counter change waits for an answer that will never come.
//
//   OpenMasterRequests::Instance().Open(handler, model, request, masterId);  // before sending
//   OpenMasterRequests::Instance().Close(code, answer);   // an answer arrived (any client)
//   OpenMasterRequests::Instance().MasterChanged(model);  // a new master was taken
//
// A table that is cleared forgets its requests. Main thread only; the handlers are the
// process-wide message objects, and one that goes away forgets its requests too.
#include <cstdint>
#include <vector>

#include "service/connection/RoomTable.h"

namespace cv {

class MasterNotificationBase;
class Model;

class OpenMasterRequests {
public:
    static OpenMasterRequests& Instance();

    // A request this client is about to send to `master` (the id of the player it marks as
    // master, 0 for none). The same request sent again only changes where it went.
    void Open(MasterNotificationBase* handler, const Model* model, const RoomTable& request, int32_t master);
    // Closes the open request that `answer` answers: an answer is the request's own table with
    // the master's keys added.
    void Close(uint8_t code, const RoomTable& answer);
    // This client took a new master: a request that went to another player goes to it now, or
    // is resolved here when the new master is this client's own player.
    void MasterChanged(Model* model);
    void Forget(const Model* model);
    void Forget(const MasterNotificationBase* handler);
    // The id of the player this client marks as the room's master; 0 for none.
    static int32_t MasterId(const Model& model);

private:
    struct Request {
        uint64_t Serial;
        MasterNotificationBase* Handler;
        const Model* Owner;
        RoomTable Table;  // as it was sent
        int32_t Master;
    };
    static bool Answers(const RoomTable& answer, const RoomTable& request);

    std::vector<Request> _requests;
    uint64_t _nextSerial = 1;
};

}  // namespace cv
