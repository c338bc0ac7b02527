#pragma once
// Which neighbouring parts of the core the model's code may use in this build. The element
// base and the model extensions are built beside the model; until their definitions are in,
// the model's code that needs them is left out (the places are marked "element hook").
#define CV_MODEL_HAS_ELEMENT 1
#define CV_MODEL_HAS_EXTENSIONS 1

#if __has_include("service/GameConnection.h")
#define CV_MODEL_HAS_CONNECTION 1
#else
#define CV_MODEL_HAS_CONNECTION 0
#endif
