#pragma once
#include <string>
#include <vector>

namespace engine {

// One animated property of one object under the player's object, as keyframes.
struct AnimationTrack {
    enum class Property { PosX, PosY, ScaleX, ScaleY, Scale, Alpha, ColorR, ColorG, ColorB, ColorA, Rotation };
    std::string path;  // child path from the player's object; empty for the object itself
    Property property = Property::Alpha;
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
    float Sample(float t) const;
};

// A named clip of a known length, as the scene data gives it.
struct AnimationClip {
    std::string name;
    float length = 1;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
