#pragma once
// A component beside a graphic that changes the graphic's triangles after they are built
// (gradients, outlines): each enabled one on the object runs in component order, each time
// the graphic's mesh is made for drawing.
#include "engine/ui/UiMesh.h"

namespace engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // The mesh in the graphic's local space, as the graphic built it.
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine
