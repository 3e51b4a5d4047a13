#pragma once
#include <string>
#include <vector>

#include "platform/ClassStatics.h"
#include "platform/IAdPlacementListener.h"

namespace engine {

// The second advertising service (stand-in, played on the game's AdScreen): listeners, initialisation
// with the game's identifier, placements that become ready and are shown. Its notices reach
// every registered listener.
class AdPlacements {
public:
    static void AddListener(IAdPlacementListener* listener);
    static void RemoveListener(IAdPlacementListener* listener);
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId);
    static bool isInitialized() { return initialized_; }
    // Forgets everything (a new scene).
    static void Reset();

private:
    static void MakeReady(const std::string& placementId);
    static void Finished(const std::string& placementId, ShowResult result);

    using Listeners = std::vector<IAdPlacementListener*>;
    METRO_CLASS_VALUE(AdPlacements, Listeners, listeners_);
    METRO_CLASS_VALUE(AdPlacements, std::vector<std::string>, ready_);
    METRO_CLASS_VALUE(AdPlacements, bool, initialized_, false);
    METRO_CLASS_VALUE(AdPlacements, bool, testMode_, false);
};

}  // namespace engine
