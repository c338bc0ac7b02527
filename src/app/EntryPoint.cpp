/*
 * Ties the application context's lifetime to the entry object, from its start to its destruction.
 */
#include "app/EntryPoint.h"

#include <exception>

#include "app/AppContext.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"

namespace cv {

EntryPoint::EntryPoint(AppEnvironment environment) : _environment(std::move(environment)) {}

EntryPoint::~EntryPoint() = default;

void EntryPoint::Start() {
    Runtime::Instance().SetTargetFrameRate(60);
    try {
        // Held in a local until Start returns, so Context() stays null meanwhile and an exception
        // destroys the context.
        auto context = std::make_unique<AppContext>(*GetGameObject(), _environment);
        context->Start();
        _context = std::move(context);
    } catch (const std::exception& error) {
        Log::Error("The application could not start", error);
    }
}

void EntryPoint::OnDestroy() {
    // The model unloads while the context still exists. After a failed start the reset finds null
    // and does nothing.
    Model::Instance().Unload();
    _context.reset();
}

}  // namespace cv
