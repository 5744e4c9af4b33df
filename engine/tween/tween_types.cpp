#include "engine/tween/tween_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/tween/path_tween.hpp"

namespace engine::tween {

void registerTweenTypes(TypeRegistry& r) {
  r.enumeration<Ease>("engine.tween.Ease",
                      {{"Linear", Ease::Linear},
                       {"InSine", Ease::InSine},
                       {"OutSine", Ease::OutSine},
                       {"InOutSine", Ease::InOutSine},
                       {"InQuad", Ease::InQuad},
                       {"OutQuad", Ease::OutQuad},
                       {"InOutQuad", Ease::InOutQuad},
                       {"InCubic", Ease::InCubic},
                       {"OutCubic", Ease::OutCubic},
                       {"InOutCubic", Ease::InOutCubic},
                       {"InQuart", Ease::InQuart},
                       {"OutQuart", Ease::OutQuart},
                       {"InOutQuart", Ease::InOutQuart},
                       {"InQuint", Ease::InQuint},
                       {"OutQuint", Ease::OutQuint},
                       {"InOutQuint", Ease::InOutQuint},
                       {"InExpo", Ease::InExpo},
                       {"OutExpo", Ease::OutExpo},
                       {"InOutExpo", Ease::InOutExpo},
                       {"InCirc", Ease::InCirc},
                       {"OutCirc", Ease::OutCirc},
                       {"InOutCirc", Ease::InOutCirc},
                       {"InBack", Ease::InBack},
                       {"OutBack", Ease::OutBack},
                       {"InOutBack", Ease::InOutBack},
                       {"InElastic", Ease::InElastic},
                       {"OutElastic", Ease::OutElastic},
                       {"InOutElastic", Ease::InOutElastic},
                       {"InBounce", Ease::InBounce},
                       {"OutBounce", Ease::OutBounce},
                       {"InOutBounce", Ease::InOutBounce}});
  r.enumeration<LoopKind>("engine.tween.LoopKind", {{"Restart", LoopKind::Restart},
                                                    {"Yoyo", LoopKind::Yoyo},
                                                    {"Incremental", LoopKind::Incremental}});
  r.enumeration<PathKind>("engine.tween.PathKind",
                          {{"Linear", PathKind::Linear}, {"CatmullRom", PathKind::CatmullRom}});
  r.enumeration<PathSpace>("engine.tween.PathSpace",
                           {{"World", PathSpace::World}, {"Local", PathSpace::Local}});

  r.component<PathTween>("engine.tween.PathTween")
      .field("waypoints", &PathTween::waypoints)
      .field("space", &PathTween::space)
      .field("duration", &PathTween::duration)
      .field("ease", &PathTween::ease)
      .field("kind", &PathTween::kind)
      .field("closed", &PathTween::closed)
      .field("loops", &PathTween::loops)
      .field("loopKind", &PathTween::loopKind)
      .field("orientToPath", &PathTween::orientToPath)
      .field("autoPlay", &PathTween::autoPlay)
      .field("destroyAtEnd", &PathTween::destroyAtEnd)
      .field("onComplete", &PathTween::onComplete)
      .message("play", &PathTween::play)
      .message("pause", &PathTween::pause)
      .message("resume", &PathTween::resume);
}

}  // namespace engine::tween
