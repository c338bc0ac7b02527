#pragma once
// The other players' pointers as the processors reach them: every call is kept as a line,
// "cursor 8 Pointer", "create cursor 8 Red" ("create cursor 8" without a seat), "destroy cursor 8".
#include <memory>
#include <string>
#include <vector>

#include "app/scene/IPlayerCursors.h"
#include "base/Format.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv::test {

class RecordingCursors : public IPlayerCursors {
public:
    void SetStateForPlayer(const std::shared_ptr<Player>& player, NetworkCursorState state) override {
        Calls.push_back(Format("cursor {0} {1}", player->Id(), state));
    }
    void CreateForPlayer(const std::shared_ptr<Player>& player, const std::shared_ptr<Seat>& seat) override {
        if (seat) Calls.push_back(Format("create cursor {0} {1}", player->Id(), seat->Color()));
        else Calls.push_back(Format("create cursor {0}", player->Id()));
    }
    void DestroyForPlayer(const std::shared_ptr<Player>& player) override {
        Calls.push_back(Format("destroy cursor {0}", player->Id()));
    }
    std::vector<std::string> Calls;
};

}  // namespace cv::test
