#pragma once
// Which neighbouring parts of the core are present in this build. The element base and the
// game connection are built beside the model; until their headers exist, the model's code
// that needs them is left out (the hooks are marked "element hook" and "connection hook").
#if __has_include("model/Element.h")
#define CV_MODEL_HAS_ELEMENT 1
#else
#define CV_MODEL_HAS_ELEMENT 0
#endif

#if __has_include("model/ModelExtensions.h")
#define CV_MODEL_HAS_EXTENSIONS 1
#else
#define CV_MODEL_HAS_EXTENSIONS 0
#endif

#if __has_include("service/GameConnection.h")
#define CV_MODEL_HAS_CONNECTION 1
#else
#define CV_MODEL_HAS_CONNECTION 0
#endif
