#pragma once
#include <memory>

#include "app/AppEnvironment.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class AppContext;

// The entry object of the start scene: when it starts it sets the frame rate, creates the
// application context on its object and starts it; when it goes, the model is unloaded and
// the context removed. A context that cannot be built or started is logged and dropped: the
// application does not start.
class EntryPoint : public Behaviour {
public:
    explicit EntryPoint(AppEnvironment environment);
    ~EntryPoint() override;

    // The started context, or null before the start and after a failed one.
    AppContext* Context() const { return _context.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    AppEnvironment _environment;
    std::unique_ptr<AppContext> _context;
};

}  // namespace cv
