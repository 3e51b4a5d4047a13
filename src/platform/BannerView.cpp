#include "platform/BannerView.h"

#include "platform/AdStandIn.h"

namespace engine {

BannerView::~BannerView() {
    // The banner object dies with the scene; only hide it while the stand-in is still there.
    if (shown_ && AdStandIn::instance && AdStandIn::instance->banner) AdStandIn::instance->banner->SetActive(false);
}

void BannerView::LoadAd() { loaded_ = AdStandIn::instance && AdStandIn::instance->Mode(0) != StandInAdMode::Fail; }

void BannerView::Show() {
    shown_ = loaded_;
    if (AdStandIn::instance && AdStandIn::instance->banner) AdStandIn::instance->banner->SetActive(shown_);
}

void BannerView::Hide() {
    shown_ = false;
    if (AdStandIn::instance && AdStandIn::instance->banner) AdStandIn::instance->banner->SetActive(false);
}

}  // namespace engine
