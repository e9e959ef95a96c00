#pragma once
// Pictures of the station puzzles' panels, painted in code like the rest of
// the UI: flat colours, rounded shapes, a dark rim. Each is made once.
#include "engine/render/Texture.h"

namespace art {

eng::TexturePtr BinBody();       // a green recycle bin without its lid, 256 x 300
eng::TexturePtr BinLid();        // the bin's lid with its handle, 300 x 80
eng::TexturePtr Rubbish(int k);  // three bits of rubbish (paper ball, bottle, can), 96 x 96
eng::TexturePtr LeverStick();    // a lever standing up from its foot (bottom centre), 96 x 320
eng::TexturePtr LeverBase();     // the plate the lever turns on, 240 x 110
eng::TexturePtr WasherBody();    // a washing machine front with an empty door ring, 380 x 440
eng::TexturePtr WasherDrum();    // the drum behind the door, laundry inside, 240 x 240
eng::TexturePtr TubeGlass();     // an empty test tube of pale glass with a scale, 120 x 520
eng::TexturePtr HandPointer();   // a hand pointing up; the fingertip is near the top, at x 52 of 128, 128 x 160
eng::TexturePtr Burst();         // a soft star burst behind the completion banner, 512 x 512

}  // namespace art
