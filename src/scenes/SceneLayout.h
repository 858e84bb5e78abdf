// SceneLayout — the game scene's measurements and tuning values, as an editor would hold them.
//
// Side view (z away from the camera):               Front view:
//
//   camera (0, 8.5, -12.5), pitched 18.8 deg down         L end  pivot (0, 7, 3)  R end
//        \                                          beam  o-------+-------o      x = -3 / +3
//         \        pivot                                  |               |      3.6 below
//          \         o   plates hang 3.6 below            [ plate ]       [ plate ]
//           \        |   the beam ends                     slot rows at y = 0, z -0.6 .. -3.4
//   slots ... (z -0.6 .. -3.4, y 0)     balance z = 3
#pragma once

#include <array>

#include "platform/MathUtil.h"

namespace eq::layout {

// ---- Layers (object layers; masks are 1 << layer) ----
inline constexpr int kItemLayer = 8;
inline constexpr int kGroundLayer = 9;
inline constexpr int kWaterLayer = 10;
inline constexpr int kSlotLayer = 11;
inline constexpr int Mask(int layer) {
    return 1 << layer;
}

// ---- Camera ----
inline constexpr Vector3 kCameraPosition{0, 8.5f, -12.5f};
inline constexpr float kCameraFieldOfView = 60;

// ---- Balance ----
inline constexpr Vector3 kBalanceBase{0, 0, 3};  // the stand's foot
inline constexpr float kPivotHeight = 7;         // the pivot above the foot
inline constexpr float kBeamHalf = 3;            // pivot to each beam end
inline constexpr float kPlateDistance = 3.6f;    // beam end to plate
inline constexpr int kStacksPerPlate = 8;        // 4 layers of 2
inline constexpr float kStackSide = 0.5f;        // x of the two columns
inline constexpr float kStackBase = 0.06f;       // y of the bottom layer
inline constexpr float kStackLayer = 0.8f;       // height of one layer

// ---- Inventory ----
// Slots in lines 1, 2 and 3 for a level of n items (entry n - 1).
inline constexpr std::array<std::array<int, 3>, 12> kLineCounts{{{0, 0, 0},
                                                                 {2, 0, 0},
                                                                 {3, 0, 0},
                                                                 {4, 0, 0},
                                                                 {3, 2, 0},
                                                                 {3, 3, 0},
                                                                 {4, 3, 0},
                                                                 {4, 4, 0},
                                                                 {3, 3, 3},
                                                                 {4, 3, 3},
                                                                 {4, 4, 3},
                                                                 {4, 4, 4}}};
inline constexpr int kLongestLine = 5;
inline constexpr float kSlotSpacing = 1.6f;
inline constexpr Vector3 kLineDepths{-0.6f, -2.0f, -3.4f};  // z of lines 1, 2, 3

// ---- Drag surfaces and the water zone ----
inline constexpr Vector3 kEdgeLeft{-2.6f, 4.4f, 3};
inline constexpr Vector3 kEdgeRight{2.6f, 4.4f, 3};
inline constexpr Vector3 kThrowOutPlane{0, 3.2f, 2.2f};
inline constexpr Vector3 kBackdrop{0, 4, 3.6f};  // fixed ground behind the balance
inline constexpr Vector3 kWaterCenter{0, -1.0f, -2.2f};
inline constexpr Vector3 kWaterSize{16, 2.4f, 6.5f};

// ---- Background ----
// The sky reaches down only as far as a picture can show it: every landscape is opaque in at
// least its lowest quarter, which from the camera hides the sky below y = -1.2 at z = 40 (the
// lowest, nearest picture). The ground covers the rest, so no pixel is filled twice for nothing.
inline constexpr Vector3 kSkyPosition{0, 25.5f, 40};
inline constexpr Vector2 kSkySize{140, 55};
// The ground: its top just under the slot stands, from behind the camera to the nearest place
// a background picture stands (z 19.5), and wide enough for any screen's view.
inline constexpr Vector3 kGroundSize{200, 0.2f, 33};
inline constexpr Vector3 kGroundCenter{0, -0.38f - 0.1f, 19.5f - 16.5f};

// ---- Pools ----
inline constexpr int kMagnifierPool = 12;
inline constexpr int kMessPool = 3;
inline constexpr int kConfettiRing = 2;

}  // namespace eq::layout
