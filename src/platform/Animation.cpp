#include "platform/Animation.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {

float AnimationTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const std::pair<float, float>& k) { return v < k.first; });
    auto& b = *it;
    auto& a = *(it - 1);
    float span = b.first - a.first;
    float k = span > 0 ? (t - a.first) / span : 1;
    return a.second + (b.second - a.second) * k;
}

Animation::~Animation() { Engine::Get().Forget(this); }

void Animation::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    clips_[name] = std::move(clip);
    states_[name].clip = &clips_[name];
    if (defaultClip.empty()) defaultClip = name;
}

bool Animation::Play() { return !defaultClip.empty() && Play(defaultClip); }

bool Animation::Play(const std::string& clip) {
    auto it = states_.find(clip);
    if (it == states_.end()) return false;
    playing_ = &it->second;
    Engine::Get().SetPlaying(this, true);
    Apply(*playing_);
    return true;
}

void Animation::CrossFade(const std::string& clip, float) {
    auto it = states_.find(clip);
    if (it == states_.end()) return;
    // A cross-fade starts the clip from its beginning when it was not playing.
    if (playing_ != &it->second) it->second.time = it->second.speed >= 0 ? 0 : it->second.length();
    Play(clip);
}

void Animation::Stop() {
    playing_ = nullptr;
    Engine::Get().SetPlaying(this, false);
}

bool Animation::IsPlaying(const std::string& clip) const {
    return playing_ && playing_->clip && playing_->clip->name == clip;
}

AnimationState* Animation::operator[](const std::string& clip) {
    auto it = states_.find(clip);
    return it == states_.end() ? nullptr : &it->second;
}

void Animation::Advance(float dt) {
    if (!playing_) return;
    AnimationState& s = *playing_;
    s.time += s.speed * dt;
    bool ended = false;
    if (s.time >= s.length() && s.speed > 0) {
        s.time = s.length();
        ended = true;
    } else if (s.time <= 0 && s.speed < 0) {
        s.time = 0;
        ended = true;
    } else if (s.speed == 0) {
        ended = false;
    }
    Apply(s);
    if (ended) {
        // The clip rewinds for its next play, as the engine's clips do.
        s.time = s.speed > 0 ? 0 : s.length();
        Stop();
    }
}

uint64_t Animation::FramesBeforeEnd(float dt, uint64_t limit) const {
    if (!playing_ || playing_->speed == 0) return limit;
    // The same float steps as Advance, so the clip ends on the very frame it would.
    const AnimationState& s = *playing_;
    float t = s.time;
    for (uint64_t n = 0; n < limit; ++n) {
        t += s.speed * dt;
        if ((s.speed > 0 && t >= s.length()) || (s.speed < 0 && t <= 0)) return n;
    }
    return limit;
}

void Animation::SkipFrames(uint64_t frames, float dt) {
    if (!playing_) return;
    for (uint64_t n = 0; n < frames; ++n) playing_->time += playing_->speed * dt;
}

bool WaitForClip::await_ready() const noexcept { return !animation || !animation->isPlaying(); }

void Animation::Sample(const std::string& clip) {
    if (auto* s = (*this)[clip]) Apply(*s);
}

void Animation::Apply(const AnimationState& s) {
    if (!s.clip || !gameObject) return;
    for (auto& track : s.clip->tracks) {
        GameObject* target = track.path.empty() ? gameObject : gameObject->Find(track.path);
        if (!target) continue;
        float v = track.Sample(s.time);
        auto& r = target->rect;
        using P = AnimationTrack::Property;
        switch (track.property) {
            case P::PosX: r.anchoredPosition.x = v; break;
            case P::PosY: r.anchoredPosition.y = v; break;
            case P::ScaleX: r.localScale.x = v; break;
            case P::ScaleY: r.localScale.y = v; break;
            case P::Scale: r.localScale = {v, v}; break;
            case P::Rotation: r.rotation = v; break;
            case P::Alpha: target->groupAlpha = v; break;
            case P::ColorR:
            case P::ColorG:
            case P::ColorB:
            case P::ColorA: {
                Color* c = nullptr;
                if (auto* img = target->GetComponent<Image>()) c = &img->color;
                else if (auto* txt = target->GetComponent<Text>()) c = &txt->color;
                if (!c) break;
                if (track.property == P::ColorR) c->r = v;
                if (track.property == P::ColorG) c->g = v;
                if (track.property == P::ColorB) c->b = v;
                if (track.property == P::ColorA) c->a = v;
                break;
            }
        }
    }
}

}  // namespace engine
