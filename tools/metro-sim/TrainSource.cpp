/*
 * Offers two ways to carry more passengers on a line: another train, or longer trains. A train
 * candidate bundles all that must come first, such as the ticket of a closed line, a vehicle base
 * when the line is full and room for the drivers, and its callback buys them in that order. Gains
 * are passengers times the value of one passenger, which the caller passes in. Callbacks look up
 * the line and its counts again, since other purchases may come between listing and buying, and
 * judge success by whether those counts rose.
 */
#include "TrainSource.h"

#include <string>

#include "Player.h"
#include "network/ExpandPurchase.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseTrainManager.h"

namespace sim {

namespace {
constexpr int kGate = ExpandPurchase::kTrainsBeforeNextLine;
}

// The first line needs nothing before it; each later one needs kGate trains on the line before.
bool TrainSource::TicketOpen(LineManager* lm, int i) {
    if (i == 0) return true;
    LineCollection* prev = lm->Collection(static_cast<Line>(i - 1));
    return prev && prev->lineData && prev->lineData->numOfTrain >= kGate;
}

void TrainSource::Add(int i, double pv, std::vector<Candidate>& out) {
    LineManager* lm = player.Lines();
    LineCollection* c = lm->Collection(static_cast<Line>(i));
    if (!c || !c->lineData || !c->priceData) return;
    const PriceData& p = *c->priceData;
    LineData& d = *c->lineData;
    const std::string L = std::to_string(i);
    const bool open = c->isExpanded();
    const bool tickets = TicketOpen(lm, i);

    // Trains, with a vehicle base first when the line is full.
    if (open || tickets) {
        // Both tables are indexed by the trains already owned, so this is the price of the next
        // one.
        double trainPrice = Value(p.GetTrainPrice(d.numOfTrain));
        double trainPassengers = static_cast<double>(p.GetTrainPassenger(d.numOfTrain));
        // The share of the new base that one train bears, and the full price that must be paid at
        // once. Both stay 0 while the line has room.
        double extra = 0, whole = 0;
        std::string baseCall;
        if (d.numOfTrain >= d.limitTrain) {
            double base = Value(p.TableAmount(p.GetVehicleBasePrice(d.numOfBase)));
            double ex = Value(p.TableAmount(p.GetVehicleBaseExPrice(d.numOfBaseEx)));
            bool canBase = d.numOfBase < PurchaseTrainManager::kMaxBases;
            // Expansions are limited by the bases owned, so a line without a base cannot expand.
            bool canEx = d.numOfBaseEx < PurchaseTrainManager::kExpansionsPerBase * d.numOfBase;
            // A base holds 10 trains, an expansion 5: count a share of it per train.
            if (canEx &&
                (!canBase || ex / PurchaseTrainManager::baseExpandAdd < base / PurchaseTrainManager::baseAdd)) {
                // Compared per train gained: with 5 trains for 40 and 10 trains for 100, the
                // expansion costs 8 a train against 10 and is chosen.
                extra = ex / PurchaseTrainManager::baseExpandAdd;
                whole = ex;
                baseCall = "PurchaseTrainManager[" + L + "].PurchaseVehicleBase(true)";
            } else if (canBase) {
                extra = base / PurchaseTrainManager::baseAdd;
                whole = base;
                baseCall = "PurchaseTrainManager[" + L + "].PurchaseVehicleBase(false)";
            } else {
                // Marks a full line that can get no more room, so that no train is offered below.
                extra = -1;
            }
        }
        // A closed line needs its cheapest ticket first.
        int ticket = -1;
        double ticketPrice = 0;
        if (!open) {
            for (size_t s = 0; s < p.ExpandPrice().size(); ++s) {
                double tp = Value(p.TableAmount(p.ExpandPrice()[s]));
                if (ticket < 0 || tp < ticketPrice) {
                    ticket = static_cast<int>(s);
                    ticketPrice = tp;
                }
            }
        }
        if (extra >= 0 && (open || ticket >= 0)) {
            Candidate t;
            t.what = (open ? "train " : "open line ") + L;
            double room = player.drivers.RoomPrice(trainPassengers);
            // For an open line the price used for comparison holds only the share of a base, while
            // the sum needed holds all of it: a train at 50 with a base at 100 for 10 trains
            // compares at 60 but needs 150, before driver room. For a closed line the rest of the
            // base is added back, so both sums agree.
            t.price = trainPrice + extra + room + ticketPrice + (!open && extra > 0 ? whole - extra : 0);
            t.needed = trainPrice + whole + room + ticketPrice;
            // Opening a line unlocks a run of trains far better than the old line's: count
            // the first ten of them.
            t.gain = trainPassengers * pv * (open ? 1 : 10);
            // Trains toward the next line's gate also earn a share of what that line's
            // first train will bring: a player aims for the next line.
            if (open && d.numOfTrain < kGate && i + 1 < kLineCount && !TicketOpen(lm, i + 1))
                if (LineCollection* next = lm->Collection(static_cast<Line>(i + 1)); next && next->priceData)
                    t.gain += static_cast<double>(next->priceData->GetTrainPassenger(0)) * pv / (kGate - d.numOfTrain);
            // A person buys trains with the list's ×10 switch on: one press, as many of the ten as
            // the room, the passenger limit and the money allow.
            const int batch = IsPerson(player.opt) ? 10 : 1;
            // The open flag is the state at listing. If the line was closed then, the ticket has
            // been paid by the time a later stage fails, so those exits return true: something was
            // bought.
            t.buy = [this, L, i, ticket, baseCall, trainPassengers, open, batch] {
                LineCollection* c = player.Lines()->Collection(static_cast<Line>(i));
                if (!open) {
                    player.Run("ExpandPurchase[" + L + "].OpenSection(" + std::to_string(ticket) + ")");
                    player.Run("ExpandPurchase[" + L + "].CheckConfirm(true)");
                    if (!c->isExpanded()) return false;
                    player.opened.push_back({i, SimTime()});
                    player.openedPlayed.push_back(player.played / 3600);
                    player.BackUpToCloud();
                }
                // Checked afresh, because the line may have filled up or gained room since
                // listing. The limit must rise, or there is no place for the train.
                if (c->lineData->numOfTrain >= c->lineData->limitTrain) {
                    int before = c->lineData->limitTrain;
                    player.Run(baseCall);
                    if (c->lineData->limitTrain <= before) return !open;
                }
                const int n = c->lineData->numOfTrain;
                // Drivers for the trains the money buys after them.
                const PriceData& p = *c->priceData;
                // Counts the first train before the loop, which then adds trains while the line
                // and the money allow. With 4 trains and a limit of 9, k stops at 4, so room is
                // sought for at most 5 trains.
                double passengers = trainPassengers, spent = Value(p.GetTrainPrice(n));
                for (int k = 1; k < batch && n + k < c->lineData->limitTrain; ++k) {
                    spent += Value(p.GetTrainPrice(n + k));
                    if (spent + player.drivers.RoomPrice(passengers + static_cast<double>(p.GetTrainPassenger(n + k))) >
                        player.Money())
                        break;
                    passengers += static_cast<double>(p.GetTrainPassenger(n + k));
                }
                // If room for the whole batch cannot be had, room for a single train is enough to
                // go on.
                if (!player.drivers.MakeRoom(passengers) && !player.drivers.MakeRoom(trainPassengers)) return !open;
                if (batch > 1)
                    player.Run("PurchaseTrainManager[" + L + "].PurchaseTrains(" + std::to_string(batch) + ")");
                else player.Run("PurchaseTrainManager[" + L + "].PurchaseTrain()");
                return c->lineData->numOfTrain > n || !open;
            };
            out.push_back(std::move(t));
        }
    }
}

// Adds at most one candidate for an open line. Its price and gain are for a single train, even
// when the callback goes on to lengthen several.
void TrainSource::Lengthen(int i, double pv, std::vector<Candidate>& out) {
    LineCollection* c = player.Lines()->Collection(static_cast<Line>(i));
    if (!c || !c->lineData || !c->priceData) return;
    const PriceData& p = *c->priceData;
    LineData& d = *c->lineData;
    const std::string L = std::to_string(i);
    const bool open = c->isExpanded();
    // The size check must come before the status entries are read by index below.
    if (!open || !d.trainExpandStatus || d.trainExpandStatus->size() < 4) return;
    // Lengthening one train by two cars, shortest trains first.
    int type = (*d.trainExpandStatus)[0] > 0   ? 0
               : (*d.trainExpandStatus)[1] > 0 ? 3
               : (*d.trainExpandStatus)[2] > 0 ? 5
                                               : -1;
    // The first group with trains left decides the type: counts of 0, 2 and 4 give type 3. With
    // the first three groups empty nothing is offered.
    if (type >= 0) {
        double passengers = static_cast<double>(p.TrainExapndPassenger());
        Candidate k;
        k.what = "lengthen " + L;
        k.price = Value(p.TableAmount(p.TrainExpandPrice())) + player.drivers.RoomPrice(passengers);
        k.gain = passengers * pv;
        // A person lengthens up to ten trains in one go, as many as the money allows.
        const double price = Value(p.TableAmount(p.TrainExpandPrice()));
        const int batch = IsPerson(player.opt) ? 10 : 1;
        // The number grows while the next step is still affordable. At 100 a train, no cost for
        // room and 350 in hand, 200 and 300 pass but 400 does not, so three trains are lengthened.
        k.buy = [this, L, i, type, passengers, price, batch] {
            int n = 1;
            while (n < batch && (n + 1) * price + player.drivers.RoomPrice((n + 1) * passengers) <= player.Money()) ++n;
            // Falls back to one train when room for all of them is refused, and gives up before
            // any lengthening command if even that fails.
            if (!player.drivers.MakeRoom(n * passengers)) {
                n = 1;
                if (!player.drivers.MakeRoom(passengers)) return false;
            }
            LineCollection* c = player.Lines()->Collection(static_cast<Line>(i));
            int before = c->GetTrainExpandAmount();
            player.Run("ExpandTrain[" + L + "].SetUpgradeType(" + std::to_string(type) + ")");
            player.Run("ExpandTrain[" + L + "].SetExpandAmount(" + std::to_string(n) + ")");
            player.Run("LineManager.ExpandTrainConfirm()");
            return c->GetTrainExpandAmount() > before;
        };
        out.push_back(std::move(k));
    }
}

}  // namespace sim
