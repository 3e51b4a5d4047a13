#pragma once
#include <string>

namespace engine {

// The first advertising service's banner (stand-in): the in-house banner of the game's AdScreen, in the
// standard banner size at the top-right corner.
class BannerView {
public:
    explicit BannerView(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd();
    void Show();
    void Hide();
    bool IsShown() const { return shown_; }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    bool loaded_ = false;
    bool shown_ = false;
};

}  // namespace engine
