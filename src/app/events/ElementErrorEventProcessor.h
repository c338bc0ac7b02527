#pragma once
// Passes the model's element errors (an element that failed to load, a setup element that
// could not be made, too many random elements) to the scene controller by signal.
#include <cstdint>
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class CreateSetupElementErrorSignal;
class ExceededRandomElementsNumberSignal;
class Injector;
class LoadElementErrorSignal;

class ElementErrorEventProcessor : public TypedEventProcessor<int64_t> {
public:
    explicit ElementErrorEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<int64_t>>& e) override;

private:
    std::shared_ptr<LoadElementErrorSignal> _loadElementErrorSignal;
    std::shared_ptr<CreateSetupElementErrorSignal> _createSetupElementErrorSignal;
    std::shared_ptr<ExceededRandomElementsNumberSignal> _exceededRandomElementsNumberSignal;
};

}  // namespace cv
