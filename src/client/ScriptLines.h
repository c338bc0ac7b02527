#pragma once
// The answer lines of the scripted clients (the application's script mode and the e2e table
// driver) that read the model, so both print the same line for the same state: numbers in
// the shortest text that reads back to the same float, laid out as the JSON writer lays them
// out (0.1, 2.0, 1e+27; -0 prints as 0.0), lists joined by commas.
#include <cstdint>
#include <string>
#include <vector>

#include "service/records/Vector3.h"

namespace cv {

class Element;
class Model;

struct ScriptLines {
    static std::string Number(float value);
    static std::string Pose(const Vector3& v);
    static std::string Joined(const std::vector<int32_t>& values);

    // "state ID pos=X,Y,Z rot=X,Y,Z", with " deck=D" for a card in a deck and " members=A,B"
    // for a deck.
    static std::string State(const Element& element);
    // "players me=ID master=ID online=ID,ID": the master among the online players, 0 for none.
    static std::string Players(const Model& model);
    // "turn COLOR", or "turn none" without turn control.
    static std::string Turn(const Model& model);
};

}  // namespace cv
