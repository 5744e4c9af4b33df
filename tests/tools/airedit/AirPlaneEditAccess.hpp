#pragma once
// The tests' window on the aircraft authoring component's private operations.

#include "tools/airedit/AirPlaneEdit.hpp"

struct AirPlaneEditAccess {
  static void AddUndo(AirPlaneEdit& e) { e.AddUndo(); }
  static void Undo(AirPlaneEdit& e) { e.Undo(); }
  static void FixBlockSystem(AirPlaneEdit& e) { e.FixBlockSystem(); }
  static void ConvertFile(AirPlaneEdit& e) { e.ConvertFile(); }
  static void LoadFile(AirPlaneEdit& e, const std::string& szName) { e.LoadFile(szName); }
};
