#pragma once
// A request for the help picture of a kind of game element, asked for from the table scene.
#include "app/HelpRequests.h"
#include "service/records/ManifestEnums.h"

namespace cv {

struct SceneHelpRequest final : HelpRequestBase {
    explicit SceneHelpRequest(GameElementType elementType) : ElementType(elementType) {}
    HelpRequestKind Kind() const override { return HelpRequestKind::Scene; }

    GameElementType ElementType;
};

}  // namespace cv
