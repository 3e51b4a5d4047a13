#include "RewardTaker.h"

#include <cstdint>
#include <string>

#include "Player.h"
#include "events/AdStandIn.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"

namespace sim {

void RewardTaker::Rewards() {
    auto* items = FindIn<ItemManager>(Engine::Get().root());
    auto* ads = FindIn<VideoAdHelper>(Engine::Get().root());
    AdStandIn* screen = AdStandIn::instance;
    if (ads && screen && !screen->Playing()) {
        const char* watch[] = {"AdNetworkManager.ShowRewardVideo()", "VideoAdHelper.ShowRewardedAd()",
                               "AdNetworkManager.ShowRewardedInterstitialAd()"};
        for (int b = 0; b < 3; ++b)
            if (ads->adButtons.size() > static_cast<size_t>(b) && ads->adButtons[static_cast<size_t>(b)] &&
                ads->adButtons[static_cast<size_t>(b)]->interactable) {
                // The second service fails to play one advertisement in ten, and the viewer
                // closes one in ten before its end. (A first service that failed to load would
                // stay empty for the rest of the run, which no real service does for long.)
                const std::uint32_t luck = b == 1 ? player.world() % 10 : 9;
                screen->Mode(1, luck == 0 ? "fail" : luck == 1 ? "skip" : "finish");
                adFailed += luck == 0 ? 1 : 0;
                adSkipped += luck == 1 ? 1 : 0;
                player.Run(watch[b]);
                adPresses += luck > 1 ? 1 : 0;
                break;
            }
    }
    if (!items) return;
    // Points go to a rare pack (its cards touch by themselves) for every four colour packs
    // (their cards multiply the income).
    const bool rareFirst = rarePacksOpened * 4 < packsOpened;
    // Saves its points for the rare pack when its turn has come.
    for (int family : {rareFirst ? 1 : 0}) {
        const auto& prices = family == 0 ? items->colorPackPrices : items->rarePackPrices;
        bool bought = false;
        for (int t = static_cast<int>(items->purchaseAmounts.size()) - 1; t >= 0 && !bought; --t) {
            size_t k = static_cast<size_t>(t);
            if (k < prices.size() && items->CardPoint() >= prices[k]) {
                player.Run(std::string(family == 0 ? "ItemManager.OpenColorPackPurchaseCheck("
                                                   : "ItemManager.OpenRarePackPurchaseCheck(") +
                           std::to_string(t) + ")");
                player.Run("ItemManager.PurchasePack(true)");
                bought = true;
            }
        }
        if (bought) break;
    }
    // The pack opening waits for its clip; one at a time, the next pass opens the next.
    if (items->ColorPackAmount() > 0) {
        player.Run("ItemManager.OpenColorPack()");
        ++packsOpened;
    } else if (items->RarePackAmount() > 0) {
        player.Run("ItemManager.OpenRarePack()");
        ++rarePacksOpened;
    }
    if (items->itemActived) return;
    double touch = player.TouchMoney() * player.TouchRate(), time = player.TimeIncome();
    int best = -1;
    double bestGain = 0;
    auto& held = items->ColorCardAmounts();
    for (size_t c = 0; c < items->colorCardAbilities.size() && c < held.size(); ++c) {
        if (held[c] <= 0) continue;
        const auto& a = items->colorCardAbilities[c].ability;
        double gain = (a[0] - 1) * touch + (a[1] - 1) * time;
        if (gain > bestGain) best = static_cast<int>(c), bestGain = gain;
    }
    // A rare card touches by itself at its rate: worth it while the player is not touching
    // faster than that.
    int rare = -1;
    double rareGain = 0;
    auto& rares = items->RareCardAmounts();
    for (size_t c = 0; c < items->rareCardAbilities.size() && c < rares.size(); ++c) {
        if (rares[c] <= 0) continue;
        double gain = items->rareCardAbilities[c].ability[0] * player.TouchMoney();
        if (gain > rareGain) rare = static_cast<int>(c), rareGain = gain;
    }
    if (rare >= 0 && rareGain > bestGain) {
        player.Run("ItemManager.UseRareCard(" + std::to_string(rare) + ")");
        activeCard = -1;
        ++rareCardsUsed;
    } else if (best >= 0) {
        player.Run("ItemManager.UseColorCard(" + std::to_string(best) + ")");
        activeCard = best;
        ++cardsUsed;
    }
}

}  // namespace sim
