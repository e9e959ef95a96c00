#pragma once
// The delivery centre of a map: the Center node with its "Center" trigger,
// the platform and the two displays (a shelf of 14 holes and a generator of
// 9 battery slots).
#include "content/maps/MapKit.h"

class Center;

namespace content::maps {

enum class CenterStyle {
  Plaza,   // a round dais with the egg nest; shelf and generator machine behind it
  Course,  // a pad on the race course under a power arch spanning the course
};

// Builds the centre as a child of parent at `position`, turned by `yaw`
// degrees. For the course style, `span` is the width the arch must clear.
Center& BuildCenter(eng::Node& parent, MapKit& kit, CenterStyle style, eng::Vec3 position, float yaw = 0.0f,
                    float span = 30.0f);

// Side of the centre's trigger box (x and z) and its height.
constexpr float kCenterTriggerSide = 6.0f, kCenterTriggerHeight = 3.0f;
// Height of a pin's origin above what it stands on (its prongs reach down that far).
constexpr float kPinStandHeight = 0.986f;

}  // namespace content::maps
