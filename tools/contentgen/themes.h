#pragma once
// Colours of the five stage themes (0 Urban, 1 Junkyard, 2 Port, 3 Base,
// 4 Neon City), shared by backgrounds, fillers and props so that each stage
// reads as one picture. groundBody is the colour drawn below the track
// (sheet 65's filler); tiles should use it for their ground body too.

#include "draw.h"

namespace ContentGen {

struct Theme {
    const char* name;
    Rgba skyTop, skyBottom;
    Rgba far, mid, nearColour;  // silhouettes from far to near
    Rgba groundTop, groundBody;
    Rgba accent;                 // signs, lights, props
};

inline const Theme& theme(int index) {
    static const Theme themes[5] = {
        {"urban", {0.36, 0.55, 0.80, 1}, {0.80, 0.86, 0.92, 1}, {0.62, 0.68, 0.78, 1}, {0.45, 0.50, 0.60, 1},
         {0.30, 0.32, 0.38, 1}, {0.42, 0.42, 0.45, 1}, {0.24, 0.24, 0.27, 1}, {0.95, 0.30, 0.25, 1}},
        {"junkyard", {0.92, 0.62, 0.35, 1}, {0.99, 0.88, 0.62, 1}, {0.86, 0.60, 0.42, 1}, {0.68, 0.44, 0.30, 1},
         {0.46, 0.32, 0.24, 1}, {0.70, 0.52, 0.34, 1}, {0.42, 0.30, 0.20, 1}, {0.30, 0.62, 0.55, 1}},
        {"port", {0.25, 0.58, 0.78, 1}, {0.72, 0.88, 0.95, 1}, {0.55, 0.70, 0.80, 1}, {0.30, 0.45, 0.58, 1},
         {0.20, 0.30, 0.40, 1}, {0.55, 0.45, 0.35, 1}, {0.32, 0.27, 0.22, 1}, {0.95, 0.75, 0.20, 1}},
        {"base", {0.55, 0.62, 0.70, 1}, {0.88, 0.90, 0.92, 1}, {0.75, 0.78, 0.82, 1}, {0.52, 0.56, 0.52, 1},
         {0.34, 0.38, 0.32, 1}, {0.82, 0.84, 0.86, 1}, {0.40, 0.42, 0.38, 1}, {0.85, 0.20, 0.18, 1}},
        {"neon", {0.05, 0.03, 0.15, 1}, {0.30, 0.10, 0.40, 1}, {0.20, 0.12, 0.35, 1}, {0.14, 0.08, 0.26, 1},
         {0.08, 0.05, 0.16, 1}, {0.20, 0.18, 0.30, 1}, {0.10, 0.08, 0.16, 1}, {0.10, 0.95, 0.90, 1}},
    };
    return themes[index < 0 || index > 4 ? 0 : index];
}

}  // namespace ContentGen
