// Plays the real game headless with a simple greedy player and writes how it progresses:
// DIR/progress.csv, DIR/lines.csv (when each line opened) and the chart DIR/progress.svg.
//
// The player touches at the scene's averageTouch touches a second for --touch-hours hours at the
// start of every day and otherwise leaves the game running (or closed, --idle close). While it
// plays it buys, again and again, whatever raises its income the most per money spent: trains,
// vehicle bases, tickets with the stations and connection of a section, screen doors, train
// lengthening, and drivers when the passenger limit is in the way. Money it cannot spend before a
// deposit would mature goes into the bank, and matured deposits come out at the next look.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "company/CompanyReputationManager.h"
#include "company/Company_Peace_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/condition_Sanitory_Controller.h"
#include "drivers/DriversManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchMoneyManager.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"
#include "network/LineCatalog.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/AdStandIn.h"
#include "platform/NullBackend.h"
#include "platform/RangeDraw.h"
#include "platform/Registry.h"
#include "rent/AcceptRent_Controller.h"
#include "rent/AddRent_Controller.h"
#include "rent/RentManager.h"
#include "scene/Game.h"
#include "shell/TutorialManager.h"

using namespace engine;

namespace {

struct Options {
    double days = 14;
    std::string out;
    double touchHours = 4;
    double touchRate = 0;  // 0: the scene's averageTouch
    bool closeWhenIdle = false;
    bool useBank = true;
    uint32_t seed = 1;
    double sampleMinutes = 10;
    std::string resources;  // the game's data folder; empty: the built-in one
};

double Value(const LargeVariable& v) { return static_cast<double>(v.highUnit) * 1e16 + static_cast<double>(v.lowUnit); }

template <class T>
T* FindIn(GameObject& o) {
    if (auto* c = o.GetComponent<T>()) return c;
    for (auto& ch : o.children())
        if (auto* c = FindIn<T>(*ch)) return c;
    return nullptr;
}

std::string Duration(double s) {
    char b[64];
    if (s < 3600) std::snprintf(b, sizeof b, "%.1f min", s / 60);
    else if (s < 86400 * 2) std::snprintf(b, sizeof b, "%.1f h", s / 3600);
    else std::snprintf(b, sizeof b, "%.1f d", s / 86400);
    return b;
}

// Time of the simulated player: the game's clock plus the spans the game was closed.
// Game time of the processes before the current one (each relaunch starts its clock at zero).
double earlierSeconds = 0;
double SimTime() { return Engine::Get().time() + earlierSeconds; }

// What the player can buy now or save for: its price, how much more money per second it
// brings (averaged over the day), and how to buy it.
struct Candidate {
    std::string what;
    double price = 0;
    double gain = 0;
    std::function<bool()> buy;  // true when the state changed
};

class Player {
public:
    Player(const Options& o) : opt(o) {}

    const Options& opt;
    Registry& reg = Registry::Get();

    LineManager* Lines() { return LineManager::instance; }
    double Money() { return Value(MyAsset::instance->Money()); }
    double Passengers() {
        auto& d = *MyAsset::instance->myAssetData;
        return static_cast<double>(d.passengersHigh) * 1e16 + static_cast<double>(d.passengersLow);
    }
    double Limit() {
        auto& d = *MyAsset::instance->myAssetData;
        return static_cast<double>(d.passengersLimitHigh) * 1e16 + static_cast<double>(d.passengersLimitLow);
    }
    double RevenuePercent() {
        return CompanyReputationManager::instance ? CompanyReputationManager::instance->revenueMagnification() : 100;
    }
    double TouchRate() {
        if (opt.touchRate > 0) return opt.touchRate;
        return PlayManager::instance ? std::max(1, PlayManager::instance->averageTouch) : 5;
    }
    double Share() { return std::clamp(opt.touchHours / 24.0, 0.0, 1.0); }
    TimeMoneyManager* Time() { return FindIn<TimeMoneyManager>(Engine::Get().root()); }
    // Money per second from time income (paid twice a second).
    double TimeIncome() {
        auto* t = Time();
        return t ? 2 * Value(t->finalTimeMoney()) : 0;
    }
    double TimeFactor() {
        auto* t = Time();
        double base = Value(MyAsset::instance->TimePerEarning());
        if (t && base > 0) return 2 * Value(t->finalTimeMoney()) / base;
        return 2 * RevenuePercent() / 100;
    }
    double TouchMoney() {
        return static_cast<double>(TouchMoneyManager::TouchMoneyHigh()) * 1e16 +
               static_cast<double>(TouchMoneyManager::TouchMoneyLow());
    }
    // Money per second of one more passenger, averaged over the day.
    double PassengerValue() { return RevenuePercent() / 100 * TouchRate() * Share(); }
    double DayIncome() { return TouchMoney() * TouchRate() * Share() + TimeIncome(); }

    bool Run(const std::string& expr) {
        std::string err = reg.Invoke(expr);
        if (!err.empty()) {
            std::cerr << "metro-sim: " << expr << ": " << err << "\n";
            return false;
        }
        return true;
    }

    // A new line is the moment the game suggests a cloud backup; a careful player takes it.
    void BackUpToCloud() {
        if (!reg.HasHandler("CloudSubManager.SelectCloudProcess")) return;
        Run("CloudSubManager.SelectCloudProcess(0)");
        Run("CloudSubManager.CheckConfirm(true)");
        ++cloudSaves;
    }
    int cloudSaves = 0;

    static bool TicketOpen(LineManager* lm, int i) {
        if (i == 0) return true;
        LineCollection* prev = lm->Collection(static_cast<Line>(i - 1));
        return prev && prev->lineData && prev->lineData->numOfTrain >= 100;
    }

    // The driver grade to hire: the one with the most room among those that cost at most a
    // twentieth of the money (a player does not hire newcomers by the million), else the one
    // with the most room per money. -1 when there is none.
    int BestDriver(double& price, double& room) {
        int best = -1;
        double bestRatio = 0, money = Money();
        for (int g = DriversManager::kGrades - 1; g >= 0; --g) {
            double p = static_cast<double>(DriversManager::price_Drivers[static_cast<size_t>(g)]) *
                       (g >= DriversManager::kFirstLargeGrade ? 1e16 : 1.0);
            double r = static_cast<double>(DriversManager::passenger_Drivers[static_cast<size_t>(g)]);
            if (p <= 0 || r <= 0) continue;
            if (p <= money / 20) {
                price = p;
                room = r;
                return g;
            }
            if (best < 0 || r / p > bestRatio) {
                best = g;
                bestRatio = r / p;
                price = p;
                room = r;
            }
        }
        return best;
    }

    // Hires drivers until `passengers` more fit; false if the money runs out first.
    bool MakeRoom(double passengers) {
        for (int guard = 0; guard < 1000 && Passengers() + passengers > Limit(); ++guard) {
            double p, r;
            int g = BestDriver(p, r);
            if (g < 0 || Money() < p) return false;
            double before = Limit();
            Run("DriversManager.PressKey_Hire(" + std::to_string(g) + ")");
            if (Limit() <= before) return false;
            ++hires;
        }
        return Passengers() + passengers <= Limit();
    }
    // Price of the drivers needed for `passengers` more.
    double RoomPrice(double passengers) {
        double missing = Passengers() + passengers - Limit();
        if (missing <= 0) return 0;
        double p, r;
        if (BestDriver(p, r) < 0) return 1e300;
        return std::ceil(missing / r) * p;
    }

    std::vector<Candidate> Candidates() {
        std::vector<Candidate> out;
        LineManager* lm = Lines();
        if (!lm) return out;
        const double pv = PassengerValue();
        const double tf = TimeFactor();
        const double dayIncome = DayIncome();
        auto* rep = CompanyReputationManager::instance;
        for (int i = 0; i < kLineCount; ++i) {
            LineCollection* c = lm->Collection(static_cast<Line>(i));
            if (!c || !c->lineData || !c->priceData) continue;
            const PriceData& p = *c->priceData;
            LineData& d = *c->lineData;
            const std::string L = std::to_string(i);
            const bool open = c->isExpanded();
            const bool tickets = TicketOpen(lm, i);

            // Trains, with a vehicle base first when the line is full.
            if (open || tickets) {
                double trainPrice = Value(p.GetTrainPrice(d.numOfTrain));
                double trainPassengers = static_cast<double>(p.GetTrainPassenger(d.numOfTrain));
                double extra = 0;
                std::string baseCall;
                if (d.numOfTrain >= d.limitTrain) {
                    double base = Value(p.TableAmount(p.GetVehicleBasePrice(d.numOfBase)));
                    double ex = Value(p.TableAmount(p.GetVehicleBaseExPrice(d.numOfBaseEx)));
                    bool canBase = d.numOfBase < 20;
                    bool canEx = d.numOfBaseEx < 3 * d.numOfBase;
                    // A base holds 10 trains, an expansion 5: count a share of it per train.
                    if (canEx && (!canBase || ex / 5 < base / 10)) {
                        extra = ex / 5;
                        baseCall = "PurchaseTrainManager[" + L + "].PurchaseVehicleBase(true)";
                    } else if (canBase) {
                        extra = base / 10;
                        baseCall = "PurchaseTrainManager[" + L + "].PurchaseVehicleBase(false)";
                    } else {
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
                    double room = RoomPrice(trainPassengers);
                    t.price = trainPrice + extra + room + ticketPrice + (!open && extra > 0 ? 9 * extra : 0);
                    // Opening a line unlocks a run of trains far better than the old line's: count
                    // the first ten of them.
                    t.gain = trainPassengers * pv * (open ? 1 : 10);
                    // Trains toward the next line's gate also earn a share of what that line's
                    // first train will bring: a player aims for the next line.
                    if (open && d.numOfTrain < 100 && i + 1 < kLineCount && !TicketOpen(lm, i + 1))
                        if (LineCollection* next = lm->Collection(static_cast<Line>(i + 1)); next && next->priceData)
                            t.gain += static_cast<double>(next->priceData->GetTrainPassenger(0)) * pv / (100 - d.numOfTrain);
                    t.buy = [this, L, i, ticket, baseCall, trainPassengers, open] {
                        LineCollection* c = Lines()->Collection(static_cast<Line>(i));
                        if (!open) {
                            Run("ExpandPurchase[" + L + "].OpenSection(" + std::to_string(ticket) + ")");
                            Run("ExpandPurchase[" + L + "].CheckConfirm(true)");
                            if (!c->isExpanded()) return false;
                            opened.push_back({i, SimTime()});
                            BackUpToCloud();
                        }
                        if (c->lineData->numOfTrain >= c->lineData->limitTrain) {
                            int before = c->lineData->limitTrain;
                            Run(baseCall);
                            if (c->lineData->limitTrain <= before) return !open;
                        }
                        if (!MakeRoom(trainPassengers)) return !open;
                        int n = c->lineData->numOfTrain;
                        Run("PurchaseTrainManager[" + L + "].PurchaseTrain()");
                        return c->lineData->numOfTrain > n || !open;
                    };
                    out.push_back(std::move(t));
                }
            }
            if (!open && !tickets) continue;

            // Sections: ticket, stations and connection; screen doors on complete sections.
            const auto& secs = p.Sections();
            for (size_t s = 0; s < secs.size(); ++s) {
                const int si = static_cast<int>(s);
                if (!c->Connected(si)) {
                    double price = 0;
                    if (!c->SectionExpanded(si)) price += Value(p.TableAmount(s < p.ExpandPrice().size() ? p.ExpandPrice()[s] : 0));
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
                        LineCollection* c = Lines()->Collection(static_cast<Line>(i));
                        if (!c->SectionExpanded(si)) {
                            Run("ExpandPurchase[" + L + "].OpenSection(" + std::to_string(si) + ")");
                            Run("ExpandPurchase[" + L + "].CheckConfirm(true)");
                            if (!c->SectionExpanded(si)) return false;
                            if (std::none_of(opened.begin(), opened.end(), [i](auto& e) { return e.first == i; })) {
                                opened.push_back({i, SimTime()});
                                BackUpToCloud();
                            }
                        }
                        c->CheckHasAllStations();
                        if (!c->HasAllStations(si)) {
                            Run("PurchaseStation[" + L + "].OpenCheck(" + std::to_string(si) + ")");
                            Run("LineManager.StationPurchaseConfirm()");
                            c->CheckHasAllStations();
                            if (!c->HasAllStations(si)) return true;  // some stations bought
                        }
                        Run("LineConnection[" + L + "].OpenConnectionCheck(" + std::to_string(si) + ")");
                        Run("LineManager.LineConnectConfirm()");
                        return c->Connected(si);
                    };
                    out.push_back(std::move(k));
                }
                if (rep && c->HasAllStations(si) && !c->Installed(si)) {
                    int pts = s < p.ScreenDoorReputation().size() ? p.ScreenDoorReputation()[s] : 0;
                    double now = RevenuePercent();
                    double after = std::min(300.0, 100.0 + std::trunc(static_cast<float>(rep->ReputationValue() + pts) /
                                                                     static_cast<float>(rep->reputationInterval) *
                                                                     static_cast<float>(rep->revenueMagnificationInterval)));
                    Candidate k;
                    k.what = "screen doors " + L + "/" + std::to_string(s);
                    k.price = Value(p.TableAmount(s < p.ScreenDoorPrice().size() ? p.ScreenDoorPrice()[s] : 0));
                    k.gain = dayIncome * std::max(0.0, after - now) / std::max(now, 1.0);
                    k.buy = [this, L, i, si] {
                        Run("SetupScreenDoor[" + L + "].OpenCheck(" + std::to_string(si) + ")");
                        Run("LineManager.ScreenDoorConfirm()");
                        return Lines()->Collection(static_cast<Line>(i))->Installed(si);
                    };
                    if (k.gain > 0) out.push_back(std::move(k));
                }
            }

            // Lengthening one train by two cars, shortest trains first.
            if (open && d.trainExpandStatus && d.trainExpandStatus->size() >= 4) {
                int type = (*d.trainExpandStatus)[0] > 0 ? 0 : (*d.trainExpandStatus)[1] > 0 ? 3 : (*d.trainExpandStatus)[2] > 0 ? 5 : -1;
                if (type >= 0) {
                    double passengers = static_cast<double>(p.TrainExapndPassenger());
                    Candidate k;
                    k.what = "lengthen " + L;
                    k.price = Value(p.TableAmount(p.TrainExpandPrice())) + RoomPrice(passengers);
                    k.gain = passengers * pv;
                    k.buy = [this, L, i, type, passengers] {
                        if (!MakeRoom(passengers)) return false;
                        LineCollection* c = Lines()->Collection(static_cast<Line>(i));
                        int before = c->GetTrainExpandAmount();
                        Run("ExpandTrain[" + L + "].SetUpgradeType(" + std::to_string(type) + ")");
                        Run("ExpandTrain[" + L + "].SetExpandAmount(1)");
                        Run("LineManager.ExpandTrainConfirm()");
                        return c->GetTrainExpandAmount() > before;
                    };
                    out.push_back(std::move(k));
                }
            }
        }
        AddRentCandidates(out, tf);
        return out;
    }

    // Rent: facilities on the open lines, and tenants (with a unit of rent space first when
    // every unit is taken). Income counts like other time income.
    RentManager* Rent() { return FindIn<RentManager>(Engine::Get().root()); }
    AcceptRent_Controller* Tenants() { return FindIn<AcceptRent_Controller>(Engine::Get().root()); }
    AddRent_Controller* Space() { return FindIn<AddRent_Controller>(Engine::Get().root()); }
    double tenantIncome = 0;  // income per second of the tenants accepted so far
    long facilitiesBought = 0, tenantsAccepted = 0, spaceBought = 0;
    double RentIncome() {
        double v = tenantIncome;
        if (RentManager* rm = Rent(); rm && rm->rentData->cumulatedFacilityTimeMoney)
            for (size_t k = 0; k < RentManager::kKinds && k < rm->rentData->cumulatedFacilityTimeMoney->size(); ++k)
                v += static_cast<double>((*rm->rentData->cumulatedFacilityTimeMoney)[k]) *
                     (rm->facilityDatas[k].isTMLargeUnit ? 1e16 : 1.0);
        return v * TimeFactor();
    }
    void AddRentCandidates(std::vector<Candidate>& out, double tf) {
        RentManager* rm = Rent();
        if (rm) {
            rm->SetTexts();  // what opening the menu does: the prices of now
            for (int k = 0; k < RentManager::kKinds; ++k) {
                if (!rm->CheckLimit(k)) continue;
                const FacilityData& f = rm->facilityDatas[static_cast<size_t>(k)];
                Candidate c;
                c.what = "facility " + std::to_string(k);
                c.price = Value(LargeVariable(f.priceLow, f.priceHigh));
                c.gain = static_cast<double>(rm->GetTimeMoney(k)) * (f.isTMLargeUnit ? 1e16 : 1.0) * tf;
                c.buy = [this, rm, k] {
                    int before = rm->NumOfFacilities()[static_cast<size_t>(k)];
                    Run("RentManager.PurchaseFacility(" + std::to_string(k) + ")");
                    bool done = rm->NumOfFacilities()[static_cast<size_t>(k)] > before;
                    facilitiesBought += done ? 1 : 0;
                    return done;
                };
                out.push_back(std::move(c));
            }
        }
        AcceptRent_Controller* ac = Tenants();
        AddRent_Controller* sp = Space();
        if (!ac || !sp || !ac->Data()) return;
        RentData& r = *ac->Data();
        const bool full = r.totalAccepted >= r.rentSpaceAmount;
        if (full && r.rentSpaceAmount >= AddRent_Controller::RentSpaceLimit()) return;
        for (int slot = 0; slot < AcceptRent_Controller::kSlots; ++slot) {
            const std::uint64_t income = ac->SlotTimeMoney(slot);
            if (ac->SlotName(slot).empty() || income == 0) continue;
            Candidate c;
            c.what = "tenant " + std::to_string(slot);
            c.price = static_cast<double>(ac->costMultiple) * static_cast<double>(income) +
                      (full ? static_cast<double>(AddRent_Controller::UnitPrice(r.rentSpaceAmount + 1)) : 0);
            c.gain = static_cast<double>(income) * tf;
            c.buy = [this, ac, sp, slot, income, full] {
                RentData& r = *ac->Data();
                if (full) {
                    int before = r.rentSpaceAmount;
                    Run("AddRent_Controller.PressKey(1)");
                    Run("AddRent_Controller.PressKey_Num(0)");
                    Run("AddRent_Controller.PressKey_CheckMenu(1)");
                    if (r.rentSpaceAmount <= before) return false;
                    ++spaceBought;
                }
                int before = r.totalAccepted;
                Run("AcceptRent_Controller.OpenAcceptCheck(" + std::to_string(slot) + ")");
                Run("AcceptRent_Controller.PressKey_Check(1)");
                if (r.totalAccepted <= before) return full;
                tenantIncome += static_cast<double>(income);
                ++tenantsAccepted;
                return true;
            };
            out.push_back(std::move(c));
        }
    }
    // A player refills an emptied application list with the quick rent whenever it is ready
    // and there is rent space to let.
    void QuickRent() {
        AcceptRent_Controller* ac = Tenants();
        if (!ac || !ac->Data() || ac->QuickRentCoolingDown() || ac->CheckEmpty() > 1) return;
        const RentData& r = *ac->Data();
        if (r.totalAccepted >= AddRent_Controller::RentSpaceLimit()) return;
        Run("AcceptRent_Controller.QuickRent()");
    }

    // Buys the best value for money while it can afford it. A purchase the game refuses is
    // noted once and left out for the rest of this round.
    void Shop() {
        QuickRent();
        std::set<std::string> refused;
        for (int round = 0; round < 400; ++round) {
            auto cands = Candidates();
            Candidate* best = nullptr;
            for (auto& c : cands)
                if (c.gain > 0 && c.price > 0 && !refused.count(c.what) && (!best || c.gain / c.price > best->gain / best->price))
                    best = &c;
            if (!best || Money() < best->price) return;
            if (!best->buy()) {
                refused.insert(best->what);
                if (reported.insert(best->what).second)
                    std::cerr << "metro-sim: the game refused '" << best->what << "' at " << Duration(SimTime())
                              << " (price " << best->price << ", money " << Money() << ")\n";
                continue;
            }
            ++purchases;
            if (firstTrain < 0 && TotalTrains() > 0) firstTrain = SimTime();
        }
    }
    std::set<std::string> reported;

    static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
    void Step(double seconds, Game& game) {
        Engine::Get().Advance(seconds);
        game.HandleRequests();
    }

    // Takes care of the company's condition as a player would: chases every crime (tapping
    // about 8 times a second), and keeps safety and sanitation clean and safe (51 or more) with
    // the item that gives the most points for the money, as long as it costs under a tenth
    // of the money.
    void CareForCondition(Game& game) {
        auto& root = Engine::Get().root();
        auto* pm = FindIn<PeaceManager>(root);
        auto* peace = FindIn<Company_Peace_Controller>(root);
        auto* sm = FindIn<SanitoryManager>(root);
        auto* san = FindIn<condition_Sanitory_Controller>(root);
        if (!pm || !peace || !sm || !san) return;
        if (Shown(pm->Crime_Menu) && !Shown(pm->Success_Menu) && !Shown(pm->Fail_Menu)) {
            if (!Shown(pm->AfterAccept_Menu)) Run("PeaceManager.PressKey_Choice(1)");
            for (int i = 0; i < 600 && Shown(pm->AfterAccept_Menu); ++i) {
                Run("PeaceManager.PressKey_AfterAccept(1)");
                Step(0.12, game);
            }
        }
        if (Shown(pm->Success_Menu) || Shown(pm->Fail_Menu)) {
            ++(Shown(pm->Success_Menu) ? crimesWon : crimesLost);
            Step(1.0, game);  // reads the result; its button waits a moment
            Run(Shown(pm->Success_Menu) ? "PeaceManager.PressKey_Close(0)" : "PeaceManager.PressKey_Close(1)");
        }
        auto keepUp = [&](const int* current, int key, int back, const std::vector<std::uint64_t>& low,
                          const std::vector<std::uint64_t>& high, const std::vector<int>& points, int campaign,
                          bool cooling, const std::string& buy, long& bought) {
            if (*current > 55) return;
            Run("MenuActiver.OpenMenu(8)");
            Run("button_ManageSubway.PressKey(" + std::to_string(key) + ")");
            for (int n = 0; n < 20; ++n) {
                int best = -1;
                double bestValue = 0;
                for (size_t i = 0; i < points.size() && i < low.size(); ++i) {
                    if (static_cast<int>(i) == campaign && (cooling || n > 0)) continue;
                    double price = static_cast<double>(high[i]) * 1e16 + static_cast<double>(low[i]);
                    if (price <= 0 || price > Money() / 4) continue;
                    double v = points[i] / price;
                    if (v > bestValue) best = static_cast<int>(i), bestValue = v;
                }
                if (best < 0 || !Run(buy + "(" + std::to_string(best) + ")")) break;
                ++bought;
                if (*current > 60) break;
            }
            Run("button_ManageSubway.PressKey_Back(" + std::to_string(back) + ")");
            Run("MenuActiver.CloseMenu(8)");
        };
        keepUp(&CompanyReputationManager::instance->companyData->peaceValue, 2, 1, pm->peaceLowPrices, pm->peaceHighPrices, pm->peaceValues,
               PeaceManager::kCampaign, PeaceManager::isCoolTime, "PeaceManager.PressKey_Manage", peaceItems);
        keepUp(&CompanyReputationManager::instance->companyData->averageSanitoryCondition, 1, 0, sm->sanitoryLowPrices, sm->sanitoryHighPrices, sm->sanitoryValues,
               SanitoryManager::kCampaign, SanitoryManager::isCoolTime, "SanitoryManager.PurchaseSanitoryItem", cleanItems);
        peaceSum += peace->PeaceValue();
        sanitorySum += san->SanitoryValue();
        ++conditionChecks;
    }
    long crimesWon = 0, crimesLost = 0, peaceItems = 0, cleanItems = 0, conditionChecks = 0;
    double peaceSum = 0, sanitorySum = 0;
    // The bank as a player uses it: matured accounts are taken out (their money goes back to
    // shopping); money that could not buy the next purchase before a contract ends is paid in,
    // all of it, into every product it can join, since it would only lie idle meanwhile.
    // Running contracts are left alone: taking out early loses the interest.
    void Bank(double incomePerSecond) {
        if (!opt.useBank) return;
        auto* bank = FindIn<BankManager>(Engine::Get().root());
        auto* special = FindIn<BankSpecialManager>(Engine::Get().root());
        if (!bank) return;
        for (int i = 0; i < BankManager::kProducts; ++i)
            if (bank->IsRegistered(i) && bank->ContractTime(i) == 0) {
                bank->PressKey_checkAccount(2 * i + 1);
                bankInterest += static_cast<double>(bank->withdrawMoney()) - static_cast<double>(bank->SavedMoney(i));
                bank->PressKey_withdraw(0);
                ++bankWithdrawals;
            }
        if (special)
            for (int i = 0; i < BankSpecialManager::kProducts; ++i)
                if (special->IsRegistered(i) && special->ContractTime(i) == 0) {
                    special->PressKey_checkAccount(2 * i + 1);
                    bankInterest += Value(LargeVariable(special->withdrawMoneyLow(), special->withdrawMoneyHigh())) -
                                    static_cast<double>(special->SavedMoneyHigh(i)) * 1e16;
                    special->PressKey_withdraw(0);
                    ++bankWithdrawals;
                }
        // The price of what Shop buys next: the best value for money.
        double next = 0, bestRatio = 0;
        for (auto& c : Candidates())
            if (c.gain > 0 && c.price > 0 && c.gain / c.price > bestRatio) bestRatio = c.gain / c.price, next = c.price;
        auto idleFor = [&](int seconds) { return next <= 0 || Money() + incomePerSecond * seconds < next; };
        for (int i = 0; i < BankManager::kProducts; ++i) {
            const auto& money = *MyAsset::instance->myAssetData;
            if (bank->IsRegistered(i) || !idleFor(BankManager::kContractTimes[static_cast<size_t>(i)])) continue;
            if (money.moneyHigh == 0 && money.moneyLow < BankManager::kJoinMinimum[static_cast<size_t>(i)]) continue;
            bank->PressKey_Register(i);
            bank->PressKey_Register(4);
            bank->PressKey_Addmoney(13);
            if (bank->depositMoney() == 0) bank->PressKey_Addmoney(11);
            else bank->PressKey_Addmoney(10), ++bankDeposits;
        }
        if (!special) return;
        for (int i = 0; i < BankSpecialManager::kProducts; ++i) {
            if (special->IsRegistered(i) || !idleFor(special->standardContractTimes[static_cast<size_t>(i)])) continue;
            if (MyAsset::instance->MoneyHigh() < BankSpecialManager::kJoinMinimumHigh[static_cast<size_t>(i)]) continue;
            special->PressKey_Register(i);
            special->PressKey_Register(4);
            special->PressKey_Addmoney(13);
            if (BankSpecialManager::depositMoney == 0) special->PressKey_Addmoney(11);
            else special->PressKey_Addmoney(10), ++bankDeposits;
        }
    }
    long bankDeposits = 0, bankWithdrawals = 0;
    double bankInterest = 0;

    int TotalTrains() {
        int n = 0;
        for (int i = 0; i < kLineCount; ++i)
            if (auto* c = Lines()->Collection(static_cast<Line>(i)); c && c->lineData) n += c->lineData->numOfTrain;
        return n;
    }

    // Rewards as a player takes them while playing: every advertisement button as soon as it is
    // ready, the card points into the biggest pack offer they pay for, every pack opened, and
    // the card that adds the most money per second used whenever none runs.
    void Rewards() {
        auto* items = FindIn<ItemManager>(Engine::Get().root());
        auto* ads = FindIn<VideoAdHelper>(Engine::Get().root());
        AdStandIn* screen = AdStandIn::instance;
        if (ads && screen && !screen->Playing()) {
            const char* watch[] = {"AdNetworkManager.ShowRewardVideo()", "VideoAdHelper.ShowRewardedAd()",
                                   "AdNetworkManager.ShowRewardedInterstitialAd()"};
            for (int b = 0; b < 3; ++b)
                if (ads->adButtons.size() > static_cast<size_t>(b) && ads->adButtons[static_cast<size_t>(b)] &&
                    ads->adButtons[static_cast<size_t>(b)]->interactable) {
                    Run(watch[b]);
                    ++adPresses;
                    break;
                }
        }
        if (!items) return;
        for (int t = static_cast<int>(items->purchaseAmounts.size()) - 1; t >= 0; --t) {
            size_t k = static_cast<size_t>(t);
            if (k < items->colorPackPrices.size() && items->CardPoint() >= items->colorPackPrices[k]) {
                Run("ItemManager.OpenColorPackPurchaseCheck(" + std::to_string(t) + ")");
                Run("ItemManager.PurchasePack(true)");
                break;
            }
        }
        // The pack opening waits for its clip; one at a time, the next pass opens the next.
        if (items->ColorPackAmount() > 0) {
            Run("ItemManager.OpenColorPack()");
            ++packsOpened;
        }
        if (items->itemActived) return;
        double touch = TouchMoney() * TouchRate(), time = TimeIncome();
        int best = -1;
        double bestGain = 0;
        auto& held = items->ColorCardAmounts();
        for (size_t c = 0; c < items->colorCardAbilities.size() && c < held.size(); ++c) {
            if (held[c] <= 0) continue;
            const auto& a = items->colorCardAbilities[c].ability;
            double gain = (a[0] - 1) * touch + (a[1] - 1) * time;
            if (gain > bestGain) best = static_cast<int>(c), bestGain = gain;
        }
        if (best >= 0) {
            Run("ItemManager.UseColorCard(" + std::to_string(best) + ")");
            ++cardsUsed;
        }
    }
    long adPresses = 0, packsOpened = 0, cardsUsed = 0;

    std::vector<std::pair<int, double>> opened;  // line, game time
    double firstTrain = -1;
    long purchases = 0;
    long hires = 0;
};

struct Sample {
    double t, money, income, timeIncome, passengers, limit;
    int linesOpen, trains, reputation, revenue;
    double rentIncome;
};

std::string Num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}


void WriteSvg(const std::string& file, const std::vector<Sample>& samples, const std::vector<std::pair<int, double>>& opened,
              const Options& opt) {
    const double W = 1200, H = 720, L = 90, R = 40, T = 60, B = 300;  // plot box of the upper chart
    const double days = std::max(opt.days, 1e-9);
    auto X = [&](double t) { return L + (W - L - R) * (t / 86400.0) / days; };
    double lo = 1, hi = 10;
    for (auto& s : samples)
        for (double v : {s.money, s.income, s.passengers, s.rentIncome})
            if (v > 0) hi = std::max(hi, v);
    double lhi = std::ceil(std::log10(hi));
    auto Y = [&](double v) { return v <= lo ? B : B - (B - T) * std::log10(v) / lhi; };
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W << " " << H
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    o << "<text x=\"" << L << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">metro-sim: " << Num(opt.days) << " days, "
      << Num(opt.touchHours) << " h of touching a day</text>\n";
    for (int e = 0; e <= lhi; e += std::max(1, static_cast<int>(lhi) / 10)) {
        double y = B - (B - T) * e / lhi;
        o << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << y << "\" y2=\"" << y << "\" stroke=\"#E3E7EE\"/>"
          << "<text x=\"" << L - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e" << e << "</text>\n";
    }
    const int dayStep = std::max(1, static_cast<int>(std::ceil(days / 15)));
    for (int d = 0; d <= static_cast<int>(days); d += dayStep)
        o << "<line x1=\"" << X(d * 86400.0) << "\" x2=\"" << X(d * 86400.0) << "\" y1=\"" << T << "\" y2=\"" << H - 60
          << "\" stroke=\"#F0F2F6\"/><text x=\"" << X(d * 86400.0) << "\" y=\"" << H - 40 << "\" text-anchor=\"middle\">" << d
          << "</text>\n";
    o << "<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 18 << "\" text-anchor=\"middle\">game days</text>\n";
    struct Series {
        const char* name;
        const char* color;
        std::function<double(const Sample&)> v;
    };
    std::vector<Series> series = {{"money", "#E0A100", [](const Sample& s) { return s.money; }},
                                  {"income per second (playing)", "#229C8A", [](const Sample& s) { return s.income; }},
                                  {"passengers", "#4A98E6", [](const Sample& s) { return s.passengers; }},
                                  {"rent income per second", "#E35D4F", [](const Sample& s) { return s.rentIncome; }}};
    int k = 0;
    for (auto& se : series) {
        o << "<polyline fill=\"none\" stroke=\"" << se.color << "\" stroke-width=\"2\" points=\"";
        for (auto& s : samples) o << X(s.t) << "," << Y(se.v(s)) << " ";
        o << "\"/>\n<rect x=\"" << L + 10 + 260 * k << "\" y=\"" << T - 18 << "\" width=\"14\" height=\"4\" fill=\"" << se.color
          << "\"/><text x=\"" << L + 30 + 260 * k << "\" y=\"" << T - 12 << "\">" << se.name << "</text>\n";
        ++k;
    }
    // Lower chart: lines opened, as steps, with the opening times.
    const double T2 = B + 40, B2 = H - 70;
    auto Y2 = [&](double n) { return B2 - (B2 - T2) * n / 26.0; };
    o << "<text x=\"" << L - 8 << "\" y=\"" << Y2(26) + 4 << "\" text-anchor=\"end\">26</text><text x=\"" << L - 8 << "\" y=\""
      << Y2(0) + 4 << "\" text-anchor=\"end\">0</text><text x=\"" << L + 10 << "\" y=\"" << T2 - 8
      << "\">lines opened</text>\n<polyline fill=\"none\" stroke=\"#8652A1\" stroke-width=\"2\" points=\"" << X(0) << "," << Y2(0) << " ";
    std::vector<double> times;
    for (auto& e : opened) times.push_back(e.second);
    std::sort(times.begin(), times.end());
    for (size_t j = 0; j < times.size(); ++j)
        o << X(times[j]) << "," << Y2(static_cast<double>(j)) << " " << X(times[j]) << "," << Y2(static_cast<double>(j + 1)) << " ";
    o << X(days * 86400) << "," << Y2(static_cast<double>(times.size())) << "\"/>\n";
    for (auto& e : opened)
        o << "<circle cx=\"" << X(e.second) << "\" cy=\"" << Y2(static_cast<double>(std::lower_bound(times.begin(), times.end(), e.second) - times.begin() + 1))
          << "\" r=\"3\" fill=\"#8652A1\"><title>" << LineEnumName(static_cast<Line>(e.first)) << " " << Duration(e.second)
          << "</title></circle>\n";
    o << "</svg>\n";
    std::ofstream(file) << o.str();
}

void Usage() {
    std::cerr << "usage: metro-sim --days N --out DIR [--touch-hours H] [--touch-rate T] [--idle run|close] [--seed N]\n"
                 "                 [--resources DATA_DIR] [--sample-minutes M] [--bank on|off]\n";
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        auto number = [&](double lo) {
            std::string s = next();
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (s.empty() || *end || !std::isfinite(v) || v < lo) {
                std::cerr << "metro-sim: bad number '" << s << "' for " << a << "\n";
                std::exit(2);
            }
            return v;
        };
        if (a == "--days") opt.days = number(0);
        else if (a == "--out") opt.out = next();
        else if (a == "--touch-hours") opt.touchHours = std::min(24.0, number(0));
        else if (a == "--touch-rate") opt.touchRate = number(0);
        else if (a == "--seed") opt.seed = static_cast<uint32_t>(number(0));
        else if (a == "--resources") opt.resources = next();
        else if (a == "--sample-minutes") opt.sampleMinutes = std::max(1.0, number(1));
        else if (a == "--bank") {
            std::string m = next();
            if (m != "on" && m != "off") Usage();
            opt.useBank = m == "on";
        } else if (a == "--idle") {
            std::string m = next();
            if (m != "run" && m != "close") Usage();
            opt.closeWhenIdle = m == "close";
        } else Usage();
    }
    if (opt.out.empty()) Usage();
    std::filesystem::create_directories(opt.out);
    // The game saves every 10 seconds of game time: keep its folder in memory where the machine
    // offers it, so a run of weeks does not wait for the disk.
    std::string dataDir = opt.out + "/.sim-data";
    if (std::filesystem::is_directory("/dev/shm"))
        dataDir = "/dev/shm/metro-sim-" + std::to_string(static_cast<long>(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);

    NullBackend backend;
    auto& eng = Engine::Get();
    long toasts = 0;
    eng.trace = [&toasts](std::string_view kind, std::string_view) { toasts += kind == "toast"; };
    Game game;
    Game::Options go;
    go.clock = ClockMode::Virtual;
    go.backend = &backend;
    go.dataDir = dataDir;
    go.resourceDir = opt.resources.empty() ? Game::DefaultResourceDir() : opt.resources;
    go.seed = opt.seed;
    go.localStartTicks = TicksFromCivil(2026, 1, 1, 9, 0, 0);
    try {
        game.Boot(go);
    } catch (const std::exception& e) {
        std::cerr << "metro-sim: the game does not start: " << e.what() << "\n";
        return 1;
    }
    auto& reg = Registry::Get();
    if (!MyAsset::instance || !LineManager::instance) {
        std::cerr << "metro-sim: the scene has no assets or lines\n";
        return 1;
    }

    // Until the start-up manager is in the scene, the sim makes the first start's state itself,
    // as that manager would: line 1's three stations, its train room and its opened sections,
    // and the reputation a new company starts with.
    if (!reg.HasHandler("DataManager.SaveAll")) {
        std::cerr << "metro-sim: no start-up manager in the scene; applying the first-start state\n";
        if (LineCollection* l1 = LineManager::instance->Collection(Line::Line1); l1 && l1->lineData) {
            for (int slot : {24, 33, 75}) LineCollection::Set(l1->lineData->hasStation, slot, true);
            if (l1->lineData->limitTrain == 0) l1->lineData->limitTrain = 10;
            for (int sec : {1, 2, 4}) LineCollection::Set(l1->lineData->sectionExpanded, sec, true);
        }
        if (CompanyReputationManager::instance) CompanyReputationManager::instance->ReputationValue(500);
    }

    // A new player reads the basic tutorial through: buys trains on its train page, touches the
    // station on its touching page, and takes its three grants.
    if (auto* tm = TutorialManager::instance) {
        for (int guard = 0; guard < 200 && tm->NotTutorialPlayed() && !tm->tutorialgroups.empty() &&
                            tm->tutorialgroups[1] && tm->tutorialgroups[1]->activeSelf();
             ++guard) {
            if (tm->tutorialStep == 2) {
                reg.Invoke("PurchaseTrainManager[0].PurchaseTrain()");
                tm->BuyTrainTutorial();
            } else if (tm->tutorialStep == 3) {
                reg.Invoke("TouchEarning.TouchIncome()");
                tm->BasicTutoralTouch();
            } else {
                tm->ProceedBasicTutorial();
            }
            Engine::Get().Advance(0.3);
        }
    }

    Player player(opt);
    std::mt19937 jitter(opt.seed * 7919u + 1);
    std::vector<Sample> samples;
    const double end = opt.days * 86400.0;
    const double active = opt.touchHours * 3600.0;
    double nextSample = 0, nextShop = 0;
    auto sample = [&] {
        int open = 0, trains = 0;
        for (int i = 0; i < kLineCount; ++i)
            if (auto* c = LineManager::instance->Collection(static_cast<Line>(i)); c && c->lineData) {
                open += c->isExpanded() ? 1 : 0;
                trains += c->lineData->numOfTrain;
            }
        auto* rep = CompanyReputationManager::instance;
        samples.push_back({SimTime(), player.Money(), player.TouchMoney() * player.TouchRate() + player.TimeIncome(),
                           player.TimeIncome(), player.Passengers(), player.Limit(), open, trains,
                           rep ? rep->ReputationValue() : 0, rep ? rep->revenueMagnification() : 100, player.RentIncome()});
    };
    // Lines open from the start (line 1's starting sections).
    for (int i = 0; i < kLineCount; ++i)
        if (auto* c = LineManager::instance->Collection(static_cast<Line>(i)); c && c->isExpanded()) player.opened.push_back({i, 0.0});
    auto touchKey = Registry::Key("TouchEarning", -1, "TouchIncome");
    const bool canTouch = reg.HasHandler(touchKey);
    if (!canTouch) std::cerr << "metro-sim: no touch handler; the player only waits\n";

    if (opt.closeWhenIdle && !reg.HasHandler("DataManager.SaveAll")) {
        // Closing without a save to come back to would start a new game every day.
        std::cerr << "metro-sim: the scene cannot save; the game stays open while idle\n";
        opt.closeWhenIdle = false;
    }
    while (SimTime() < end) {
        double dayTime = std::fmod(SimTime(), 86400.0);
        if (dayTime < active) {
            // Playing: touches at the rate with a little spread (a steady beat is what the macro
            // watch looks for), shopping every few seconds.
            double rate = player.TouchRate();
            // Nobody touches the station through an advertisement.
            bool watching = AdStandIn::instance && AdStandIn::instance->Playing();
            if (canTouch && !watching) {
                std::string err = reg.Invoke("TouchEarning.TouchIncome()");
                if (!err.empty()) return std::cerr << "metro-sim: " << err << "\n", 1;
            }
            eng.Advance(engine::RangeDraw::Real(jitter, 0.7, 1.3) / rate);
            if (!game.HandleRequests()) break;
            if (SimTime() >= nextShop) {
                player.Rewards();
                player.CareForCondition(game);
                player.Shop();
                player.Bank(player.TouchMoney() * rate + player.TimeIncome());
                nextShop = SimTime() + 5;
            }
        } else {
            double until = std::min(end, SimTime() - dayTime + 86400.0);
            if (opt.closeWhenIdle) {
                // Closed until the next session: saved, gone, and started again later, which
                // pays the offline revenue.
                player.Bank(0);  // takes out what has matured; contracts wait while the game is closed
                reg.Invoke("DataManager.SaveAll()");
                double span = until - SimTime();
                earlierSeconds += eng.time() + span;
                game.Relaunch(span);
                sample();
            } else {
                while (SimTime() < until) {
                    player.Bank(player.TimeIncome());
                    eng.Advance(std::min(opt.sampleMinutes * 60, until - SimTime()));
                    if (!game.HandleRequests()) break;
                    if (SimTime() >= nextSample) {
                        sample();
                        nextSample += opt.sampleMinutes * 60;
                    }
                }
            }
        }
        if (SimTime() >= nextSample) {
            sample();
            nextSample += opt.sampleMinutes * 60;
        }
    }
    sample();

    std::ofstream csv(opt.out + "/progress.csv");
    csv << "seconds,day,money,income_per_second_playing,time_income_per_second,passengers,passenger_limit,lines_open,trains,reputation,revenue_percent,rent_income_per_second\n";
    for (auto& s : samples)
        csv << Num(s.t) << "," << Num(s.t / 86400) << "," << Num(s.money) << "," << Num(s.income) << "," << Num(s.timeIncome) << ","
            << Num(s.passengers) << "," << Num(s.limit) << "," << s.linesOpen << "," << s.trains << "," << s.reputation << ","
            << s.revenue << "," << Num(s.rentIncome) << "\n";
    std::ofstream lines(opt.out + "/lines.csv");
    lines << "line,opened_at_seconds,opened_at,active_play_hours\n";
    std::cout << "first train: " << (player.firstTrain < 0 ? std::string("never") : Duration(player.firstTrain)) << "\n";
    std::cout << "line opening times (game time; active play before it):\n";
    for (auto& e : player.opened) {
        double days = std::floor(e.second / 86400.0);
        double activeSoFar = days * active + std::min(active, e.second - days * 86400.0);
        lines << LineEnumName(static_cast<Line>(e.first)) << "," << Num(e.second) << "," << Duration(e.second) << ","
              << Num(activeSoFar / 3600) << "\n";
        std::cout << "  " << LineEnumName(static_cast<Line>(e.first)) << ": " << Duration(e.second) << " ("
                  << Num(activeSoFar / 3600) << " h played)\n";
    }
    WriteSvg(opt.out + "/progress.svg", samples, player.opened, opt);
    const Sample& last = samples.back();
    std::cout << "after " << Num(opt.days) << " days: money " << Num(last.money) << ", income/s " << Num(last.income)
              << ", passengers " << Num(last.passengers) << ", lines open " << last.linesOpen << ", trains " << last.trains
              << ", purchases " << player.purchases << ", driver hires " << player.hires
              << ", cloud backups " << player.cloudSaves << "\n";
    std::cout << "rent: " << player.facilitiesBought << " facilities, " << player.tenantsAccepted << " tenants, "
              << player.spaceBought << " units of rent space; rent income/s " << Num(last.rentIncome) << " ("
              << Num(last.income > 0 ? 100 * last.rentIncome / last.income : 0) << " % of the income)\n";
    if (auto* items = FindIn<ItemManager>(eng.root()))
        std::cout << "rewards: " << player.adPresses << " advertisements, " << player.packsOpened << " colour packs opened, "
                  << player.cardsUsed << " colour cards used, " << items->CardPoint() << " card points left\n";
    if (player.conditionChecks > 0)
        std::cerr << "metro-sim: crimes won " << player.crimesWon << ", lost " << player.crimesLost << "; safety items "
                  << player.peaceItems << ", cleaning items " << player.cleanItems << "; average safety "
                  << Num(player.peaceSum / player.conditionChecks) << ", sanitation "
                  << Num(player.sanitorySum / player.conditionChecks) << " while playing\n";
    std::cout << "bank: " << player.bankDeposits << " deposits, " << player.bankWithdrawals << " taken out, interest "
              << Num(player.bankInterest) << "\n";
    game.Shutdown();
    std::filesystem::remove_all(dataDir);
    return 0;
}
