#pragma once
// The signals of the start-up chain and of the client mode's start: one line each.
#include "platform/compose/Signal.h"

namespace cv {

// Starts the start-up sequence; dispatched once, by the start-up command.
class StartInitSignal : public Signal<> {};
// Starts the session sequence (the current user).
class InitializeSessionSignal : public Signal<> {};
// Starts the configured client mode.
class ClientReadyToStartSignal : public Signal<> {};
// The model of the mode's table has loaded: the scene may be built.
class ModelInitCompleteSignal : public Signal<> {};
// The service suggested the nearest game server.
class SuggestedServerAquiredSignal : public Signal<> {};
// Asks for the start variables again; the start-up chain reads them itself, so nothing on
// this client sends it.
class NeedToUrlVarsSignal : public Signal<> {};
// Injectable for the host page's start and re-start requests; the phone client has no host
// page, so nothing sends or hears them.
class ClientStartSignal : public Signal<> {};
class InitCompleteSignal : public Signal<> {};
class ReinitializeGameSignal : public Signal<> {};
class ReinitializeTableSignal : public Signal<> {};

// The application is quitting.
class ApplicationQuitSignal : public Signal<> {};

}  // namespace cv
