#pragma once
// The drawing surface that font sizes are measured against: a screen of 96
// pixels per inch whose logical units are its pixels.
namespace tvl::platform {

struct DeviceContext {
  int pixelsPerInchY = 96;

  // Logical coordinates are device coordinates: the mapping is the identity.
  int DeviceToLogicalY(int y) const { return y; }
};

}  // namespace tvl::platform
