#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cv {

class Model;

// Sends one bug report of the current player through the web API. Only a report the service
// took ends with the "BugreportSent" system notice; a failed one is logged and ends with
// none. A report without a current player or a content id is dropped without notice.
class SubmitBugAction {
public:
    SubmitBugAction(Model* model, std::string message, std::string detail, std::vector<uint8_t> screenshot);
    void Execute();

private:
    Model* _model;
    std::string _message;
    // Technical details.
    std::string _detail;
    std::vector<uint8_t> _screenshot;
};

}  // namespace cv
