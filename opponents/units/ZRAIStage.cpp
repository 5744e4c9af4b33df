/*
 * The inherited CalPower reaches this override, so no ZRAIEntity gets added.
 */
#include "opponents/units/ZRAIStage.hpp"

void ZRAIStage::AiAttach(engine::SceneObject* /*gObject*/) {
  SetTag("AI");
  StartCheckHeight();
}
