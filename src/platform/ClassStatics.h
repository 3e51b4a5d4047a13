#pragma once
#include <functional>

namespace engine {

// Class-wide values live as long as the process, across scene reloads. Each class that keeps
// some adds, beside their definitions, how a fresh process starts them; a modelled relaunch
// (headless `away`, the simulator closing the game) puts them all back.
class ClassStatics {
public:
    // Returns true so it can initialise a namespace-scope constant in the class's .cpp.
    static bool Add(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
