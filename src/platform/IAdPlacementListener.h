#pragma once
#include <string>

#include "platform/ShowResult.h"

// The placement service's notices (the second advertising service's listener).
class IAdPlacementListener {
public:
    virtual ~IAdPlacementListener() = default;
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, ShowResult result) = 0;
    virtual void OnAdError(const std::string& message) = 0;
};
