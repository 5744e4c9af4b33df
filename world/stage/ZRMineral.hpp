#pragma once
// ZRMineral: a block-built flying object that sits on the terrain of a planet face, which
// computer miners look for. Its team is -1, so it is nobody's enemy; it shows no info bar and
// is tagged "mineral" once loaded. After loading it settles once a second, while active, onto
// the terrain below it (the face's height there + 1.1), so it follows terrain mined away under
// it; outside a face it stays where it is. Placed in scenes and map objects; main thread only.

#include "engine/routine/routine.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRMineral : public ZRAirObject {
 public:
  // How far above the terrain's top cell the mineral sits.
  static constexpr float kSettleHeight = 1.1f;

  void SetObjectType() override;
  void SetTeam() override { NTeam = -1; }
  bool IsEnemy(const ZRObject* /*kOther*/) override { return false; }
  void MakeProgressBar() override {}
  // The flying object's end of loading, the tag "mineral", then the settling.
  void OnLoadEnd() override;

  // Once a second: onto the terrain of the face it lies in, when it lies in one.
  engine::Routine ISettle();
  void Settle();
};
