/*
 * Offers the unfinished sections of one line as candidates. A section not yet connected is priced
 * as a whole, with ticket, missing stations and connection together, and its callback walks
 * through the same stages, skipping those already done. A section with all its stations but no
 * screen doors is offered for the revenue its reputation would add. Opening a line this way also
 * records it in the player's lists, which the train purchases share.
 */
#include "StationSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Player.h"
#include "TrainSource.h"
#include "economy/CompanyReputationManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"

namespace sim {

void StationSource::Add(int i, double tf, double dayIncome, std::vector<Candidate>& out) {
    LineManager* lm = player.Lines();
    LineCollection* c = lm->Collection(static_cast<Line>(i));
    if (!c || !c->lineData || !c->priceData) return;
    // A closed line is offered only once the line before it has enough trains for its ticket.
    if (!c->isExpanded() && !TrainSource::TicketOpen(lm, i)) return;
    const PriceData& p = *c->priceData;
    const std::string L = std::to_string(i);
    auto* rep = CompanyReputationManager::instance;
    const auto& secs = p.Sections();
    for (size_t s = 0; s < secs.size(); ++s) {
        const int si = static_cast<int>(s);
        if (!c->Connected(si)) {
            // Sums only what is still missing: with the ticket held, two stations lacking at 30
            // each and a connection at 50, the price is 110. A section beyond the end of a price
            // list uses table index 0.
            double price = 0;
            if (!c->SectionExpanded(si))
                price += Value(p.TableAmount(s < p.ExpandPrice().size() ? p.ExpandPrice()[s] : 0));
            int missing = 0;
            for (int k = secs[s].from; k <= secs[s].to; ++k) missing += c->HasStation(k) ? 0 : 1;
            price += missing * Value(p.TableAmount(p.StationPrice()));
            price += Value(p.TableAmount(s < p.ConnectPrice().size() ? p.ConnectPrice()[s] : 0));
            double income = Value(p.ConnectIncomeAmount(s < p.ConnectTimeMoney().size() ? p.ConnectTimeMoney()[s] : 0));
            Candidate k;
            k.what = "connect " + L + "/" + std::to_string(s);
            k.price = price;
            k.gain = income * tf;
            k.buy = [this, L, i, si] {
                LineCollection* c = player.Lines()->Collection(static_cast<Line>(i));
                if (!c->SectionExpanded(si)) {
                    player.Run("ExpandPurchase[" + L + "].OpenSection(" + std::to_string(si) + ")");
                    player.Run("ExpandPurchase[" + L + "].CheckConfirm(true)");
                    if (!c->SectionExpanded(si)) return false;
                    // A line can have several sections, so it is recorded as opened only with the
                    // first ticket. Both lists get their entry together because the report matches
                    // them by index.
                    if (std::none_of(player.opened.begin(), player.opened.end(),
                                     [i](auto& e) { return e.first == i; })) {
                        player.opened.push_back({i, SimTime()});
                        player.openedPlayed.push_back(player.played / 3600);
                        player.BackUpToCloud();
                    }
                }
                // Within this callback CheckHasAllStations runs before each reading of
                // HasAllStations, here and again after the purchase.
                c->CheckHasAllStations();
                if (!c->HasAllStations(si)) {
                    player.Run("PurchaseStation[" + L + "].OpenCheck(" + std::to_string(si) + ")");
                    player.Run("LineManager.StationPurchaseConfirm()");
                    c->CheckHasAllStations();
                    // A partial purchase still spent money, so it counts as done; the section
                    // stays unconnected and can be offered again at a lower price.
                    if (!c->HasAllStations(si)) return true;  // some stations bought
                }
                player.Run("LineConnection[" + L + "].OpenConnectionCheck(" + std::to_string(si) + ")");
                player.Run("LineManager.LineConnectConfirm()");
                return c->Connected(si);
            };
            out.push_back(std::move(k));
        }
        if (rep && c->HasAllStations(si) && !c->Installed(si)) {
            int pts = s < p.ScreenDoorReputation().size() ? p.ScreenDoorReputation()[s] : 0;
            // The truncation means that only whole percent steps count: 250 points at an interval
            // of 100 and a step of 1 give 102 %. From 100 % and a day income of 500 that is a gain
            // of 500 * 2 / 100 = 10. At the cap of 300 there is nothing left to gain.
            double now = player.RevenuePercent();
            double after = std::min(300.0, 100.0 + std::trunc(static_cast<float>(rep->ReputationValue() + pts) /
                                                              static_cast<float>(rep->reputationInterval) *
                                                              static_cast<float>(rep->revenueMagnificationInterval)));
            Candidate k;
            k.what = "screen doors " + L + "/" + std::to_string(s);
            k.price = Value(p.TableAmount(s < p.ScreenDoorPrice().size() ? p.ScreenDoorPrice()[s] : 0));
            k.gain = dayIncome * std::max(0.0, after - now) / std::max(now, 1.0);
            k.buy = [this, L, i, si] {
                player.Run("SetupScreenDoor[" + L + "].OpenCheck(" + std::to_string(si) + ")");
                player.Run("LineManager.ScreenDoorConfirm()");
                return player.Lines()->Collection(static_cast<Line>(i))->Installed(si);
            };
            // Doors that would not raise the percentage are not offered.
            if (k.gain > 0) out.push_back(std::move(k));
        }
    }
}

}  // namespace sim
