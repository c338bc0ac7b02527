#pragma once
// The engine's component kinds that object templates may name, with the properties each
// reads (TemplateProperties gives their forms):
//   MeshFilter    "Mesh" (a mesh of the template's bundle)
//   MeshRenderer  "Shader" (a client shader's name), "Color", "MainTexture" (a texture of the
//                 bundle), "RenderQueue" (0 to 5000); each renderer gets a material of its own
//   BoxCollider   "Center", "Size" (no side below 0), "IsTrigger"
// Registered once at start-up, before any template is read; registering again changes nothing.
namespace cv {

class ComponentKinds {
public:
    static void RegisterEngineKinds();
};

}  // namespace cv
