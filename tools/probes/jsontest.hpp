#pragma once
// jsontest: the document store round trip. On its first frame it stores a document whose "jj"
// holds a 100-text array and three numbers, loads the stored bytes into a new document and logs
// what "jj" holds there. A component of its own test scene; main thread only.

#include "engine/codec/json.hpp"
#include "engine/scene/component.hpp"

class jsontest : public engine::Component {
 public:
  // {"array": ["0" ... "99"], "a1": 1, "a2": 2, "a3": 3}
  static engine::Json Sample();
  // "jj" of the document read back from the stored bytes of one holding Sample(); null when the
  // round trip loses it.
  static engine::Json RoundTrip();

  void onStart() override;
};
