#include "platform/BannerView.h"

#include "platform/AdScreen.h"

namespace engine {

BannerView::~BannerView() {
    // The banner object dies with the scene; only hide it while the stand-in is still there.
    if (shown_ && AdScreen::instance) AdScreen::instance->ShowBanner(false);
}

void BannerView::LoadAd() { loaded_ = AdScreen::instance && AdScreen::instance->Mode(0) != StandInAdMode::Fail; }

void BannerView::Show() {
    shown_ = loaded_;
    if (AdScreen::instance) AdScreen::instance->ShowBanner(shown_);
}

void BannerView::Hide() {
    shown_ = false;
    if (AdScreen::instance) AdScreen::instance->ShowBanner(false);
}

}  // namespace engine
