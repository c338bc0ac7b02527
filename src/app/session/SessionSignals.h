#pragma once
// The signals of signing in and of the session's end: one line each.
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

struct LoginData;

// Runs the log-in and then reads the current user, in sequence.
class ClientStartLoginSignal : public Signal<std::shared_ptr<LoginData>> {};
// Signs in with the demo account or a guest (the log-in dialog's guest button).
class AutoLoginSignal : public Signal<> {};
// Configures and starts the client mode once the player is signed in.
class ConfigureClientModeSignal : public Signal<> {};
// The web API answered 401: the session is no longer valid.
class ClientSessionLostSignal : public Signal<> {};
// The web API answered 550: the account has reached its limit of simultaneous sessions.
class ClientSessionLimitsAchievedSignal : public Signal<> {};

}  // namespace cv
