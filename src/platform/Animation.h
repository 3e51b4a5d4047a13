#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace engine {

// Playback state of one clip: where it is and how fast it runs (negative plays backwards).
struct AnimationState {
    const AnimationClip* clip = nullptr;
    float time = 0;
    float speed = 1;
    float length() const { return clip ? clip->length : 0; }
};

// An animation player with named clips. A clip plays from its state's time at its speed
// and stops when it leaves [0, length], keeping the pose at that end.
class Animation : public Component {
public:
    ~Animation() override;
    void AddClip(AnimationClip clip);
    // The clip played by Play() without a name (the first added unless set).
    std::string defaultClip;

    // Plays the default clip; false when there is none.
    bool Play();
    bool Play(const std::string& clip);
    // The engine blends over `fade` seconds; here the new clip simply takes over.
    void CrossFade(const std::string& clip, float fade = 0.3f);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& clip) const;
    // The state of a clip, to set its time and speed; null for an unknown name.
    AnimationState* operator[](const std::string& clip);

    // Advances the playing clip by dt and applies its pose (called by the engine each frame).
    void Advance(float dt);
    // How many of the next frames of dt each the playing clip runs without reaching its end
    // (at most `limit`); those frames can pass without drawing its pose.
    uint64_t FramesBeforeEnd(float dt, uint64_t limit) const;
    // Lets `frames` such frames pass: the clip's time moves exactly as frame by frame, its pose
    // is applied by the next Advance.
    void SkipFrames(uint64_t frames, float dt);
    // Applies a clip's pose at its current time without playing it.
    void Sample(const std::string& clip);

private:
    void Apply(const AnimationState& s);
    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, AnimationState> states_;
    AnimationState* playing_ = nullptr;
};

}  // namespace engine
