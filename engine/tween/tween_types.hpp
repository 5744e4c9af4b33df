#pragma once
// Registers the tween module's enumerations and the PathTween component under engine.tween.*.

namespace engine {
class TypeRegistry;
}

namespace engine::tween {

void registerTweenTypes(TypeRegistry& registry);

}  // namespace engine::tween
