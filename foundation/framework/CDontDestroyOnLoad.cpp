#include "foundation/framework/CDontDestroyOnLoad.hpp"

#include "engine/scene/scene_object.hpp"

void CDontDestroyOnLoad::onStart() { object().keepAcrossLoads(); }
