// What every part of metro-sim shares: the simulated player's clock, the game's large numbers
// as doubles, finding a component in the scene, and how figures are printed.
#pragma once

#include <string>

#include "economy/LargeVariable.h"
#include "platform/Engine.h"

namespace sim {
using namespace engine;

// Game time of the processes before the current one (each relaunch starts its clock at zero).
inline double earlierSeconds = 0;
inline std::string lastToast;  // what the game said last, for a refusal's line
// Time of the simulated player: the game's clock plus the spans the game was closed.
inline double SimTime() { return Engine::Get().time() + earlierSeconds; }

inline double Value(const LargeVariable& v) {
    return static_cast<double>(v.highUnit) * 1e16 + static_cast<double>(v.lowUnit);
}

template <class T>
T* FindIn(GameObject& o) {
    if (auto* c = o.GetComponent<T>()) return c;
    for (auto& ch : o.children())
        if (auto* c = FindIn<T>(*ch)) return c;
    return nullptr;
}
inline bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

std::string Duration(double s);
std::string Num(double v);

}  // namespace sim
