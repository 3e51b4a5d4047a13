// Plays the real game headless with a simulated player and writes how it progresses:
// DIR/progress.csv, DIR/lines.csv (when each line opened), DIR/sources.csv (money earned by
// source, week by week), DIR/sessions.csv, DIR/summary.txt (the pacing figures and the command
// that made them) and the chart DIR/progress.svg.
//
// --player picks who plays. greedy (the default) touches at the scene's averageTouch touches a
// second for --touch-hours hours at the start of every day and otherwise leaves the game running
// (or closed, --idle close). newcomer plays the first two hours of a new game as a person does:
// 3-5 touches a second with pauses, a look at the shop every 15 s, the cheapest useful thing
// first, one purchase a look. active plays about 4 hours a day in two or three sessions, casual
// three check-ins of 10-20 minutes; both close the game in between, so each start pays the
// offline revenue. While it plays the player buys whatever raises its income the most per money
// spent: trains,
// vehicle bases, tickets with the stations and connection of a section, screen doors, train
// lengthening, and drivers when the passenger limit is in the way. Money it cannot spend before a
// deposit would mature goes into the bank, and matured deposits come out at the next look.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "economy/CompanyReputationManager.h"
#include "company/Company_Peace_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/condition_Sanitory_Controller.h"
#include "drivers/DriversElevateManager.h"
#include "drivers/DriversManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchMoneyManager.h"
#include "events/EventManager.h"
#include "events/PeddlerEvent_Manager.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"
#include "network/LineCatalog.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "events/AdStandIn.h"
#include "platform/CommandLine.h"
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
    std::string player = "greedy";
    bool daysGiven = false;
    std::string command;  // how the run was started, for the summary
};


// A stretch of play within a day: seconds from the day's start, and how long.
struct Session {
    double start, length;
};

// When the profile plays on a given day. greedy plays once, at the start of each day.
std::vector<Session> DaySessions(const Options& opt, std::mt19937& r) {
    const double h = 3600;
    if (opt.player == "newcomer") return {{0, 2 * h}};
    if (opt.player == "active") {
        // About four hours in two or three sittings: morning, after work, late evening.
        if (r() % 2 == 0) return {{0, engine::RangeDraw::Real(r, 1.7, 2.2) * h}, {10 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.7, 2.2) * h}};
        return {{0, engine::RangeDraw::Real(r, 1.1, 1.5) * h}, {6 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.1, 1.5) * h},
                {11 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.1, 1.5) * h}};
    }
    if (opt.player == "casual") {
        // Three check-ins: before work, at lunch, in the evening.
        return {{0, engine::RangeDraw::Real(r, 10, 20) * 60}, {4 * h + engine::RangeDraw::Real(r, 0, 0.5) * h, engine::RangeDraw::Real(r, 10, 20) * 60},
                {11 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 10, 20) * 60}};
    }
    return {{0, opt.touchHours * h}};
}
bool IsPerson(const Options& opt) { return opt.player != "greedy"; }
bool ClosesBetween(const Options& opt) { return opt.closeWhenIdle || opt.player == "active" || opt.player == "casual"; }

// Money earned, by where it came from, week by week.
struct Ledger {
    enum Source { Touch, Connections, Rent, Bank, Cards, Rewards, kSources };
    static constexpr const char* kNames[kSources] = {"touch", "connections", "rent", "bank", "cards", "rewards"};
    // weeks[0] is the first day; weeks[k] the k-th week after it.
    std::vector<std::array<double, kSources>> weeks;
    std::array<double, kSources> firstMinutes{};  // within the first three minutes of play
    void Add(double t, double played, Source s, double v) {
        if (!(v > 0)) return;
        size_t w = t < 86400 ? 0 : 1 + static_cast<size_t>((t - 86400) / (7 * 86400.0));
        if (weeks.size() <= w) weeks.resize(w + 1, std::array<double, kSources>{});
        weeks[w][s] += v;
        if (played < 180) firstMinutes[s] += v;
    }
};

struct SessionLog {
    double start, length;
    long firstMinute = 0, bought = 0;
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
std::string lastToast;  // what the game said last, for a refusal's line
double SimTime() { return Engine::Get().time() + earlierSeconds; }

// What the player can buy now or save for: its price, how much more money per second it
// brings (averaged over the day), and how to buy it.
struct Candidate {
    std::string what;
    double price = 0;
    double gain = 0;
    double needed = 0;  // the money it takes now, where more than its price (a whole vehicle base for a train)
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
    double rateNow = 0;     // a person's touches a second in this session
    double touchShare = 0;  // the share of the day spent touching; 0: --touch-hours
    double timeShare = 1;   // the share of the day the time income is paid (offline is capped)
    double TouchRate() {
        if (rateNow > 0) return rateNow;
        if (opt.touchRate > 0) return opt.touchRate;
        return PlayManager::instance ? std::max(1, PlayManager::instance->averageTouch) : 5;
    }
    double Share() { return touchShare > 0 ? touchShare : std::clamp(opt.touchHours / 24.0, 0.0, 1.0); }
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
    double DayIncome() { return TouchMoney() * TouchRate() * Share() + TimeIncome() * timeShare; }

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

    // Promotes a whole grade when that makes room for less money per passenger than hiring.
    void Promote() {
        if (!reg.HasHandler("DriversElevateManager.PressKey")) return;
        // Each look at the dialog saves the game: at most once a minute.
        if (SimTime() < nextPromotion) return;
        nextPromotion = SimTime() + 60;
        double hp = 0, hr = 1;
        if (BestDriver(hp, hr) < 0) return;
        for (int g = DriversManager::kGrades - 2; g >= 0; --g) {
            Run("DriversElevateManager.PressKey(" + std::to_string(g) + ")");
            Run("DriversElevateManager.PressKey_Num(2)");
            double price = Value(DriversElevateManager::TotalPrice), room = Value(DriversElevateManager::AddedPs);
            bool worth = DriversElevateManager::NumofDriver > 0 && room > 0 && price <= Money() / 10 && price / room < hp / hr;
            Run(std::string("DriversElevateManager.PressKey_CheckMenu(") + (worth ? "1" : "0") + ")");
            promotions += worth ? 1 : 0;
        }
    }
    long promotions = 0;
    double nextPromotion = 0;

    // Hires drivers until `passengers` more fit; false if the money runs out first.
    bool MakeRoom(double passengers) {
        if (Passengers() + passengers > Limit()) Promote();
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
        const double tf = TimeFactor() * timeShare;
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
                double extra = 0, whole = 0;
                std::string baseCall;
                if (d.numOfTrain >= d.limitTrain) {
                    double base = Value(p.TableAmount(p.GetVehicleBasePrice(d.numOfBase)));
                    double ex = Value(p.TableAmount(p.GetVehicleBaseExPrice(d.numOfBaseEx)));
                    bool canBase = d.numOfBase < 20;
                    bool canEx = d.numOfBaseEx < 3 * d.numOfBase;
                    // A base holds 10 trains, an expansion 5: count a share of it per train.
                    if (canEx && (!canBase || ex / 5 < base / 10)) {
                        extra = ex / 5;
                        whole = ex;
                        baseCall = "PurchaseTrainManager[" + L + "].PurchaseVehicleBase(true)";
                    } else if (canBase) {
                        extra = base / 10;
                        whole = base;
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
                    t.needed = trainPrice + whole + room + ticketPrice;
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
                            openedPlayed.push_back(played / 3600);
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
                            openedPlayed.push_back(played / 3600);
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
            c.buy = [this, ac, slot, income, full] {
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
    // A person buys at most `most` things a look, and the cheapest useful thing first.
    void Shop(int most = 400, bool cheapestFirst = false) {
        QuickRent();
        std::set<std::string> refused;
        for (int round = 0; round < most; ++round) {
            auto cands = Candidates();
            Candidate* best = nullptr;
            for (auto& c : cands) {
                if (!(c.gain > 0 && c.price > 0) || refused.count(c.what)) continue;
                if (cheapestFirst ? (!best || c.price < best->price) : (!best || c.gain / c.price > best->gain / best->price))
                    best = &c;
            }
            if (!best || Money() < std::max(best->price, best->needed)) return;
            if (!best->buy()) {
                refused.insert(best->what);
                if (reported.insert(best->what).second)
                    std::cerr << "metro-sim: the game refused '" << best->what << "' at " << Duration(SimTime())
                              << " (price " << best->price << ", money " << Money() << "): " << lastToast << "\n";
                continue;
            }
            ++purchases;
            purchaseTimes.push_back({SimTime(), played});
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
        // A running deposit is broken when its money buys the next thing now and the contract
        // still has long to go: the lost interest weighs less than the wait.
        for (int i = 0; i < BankManager::kProducts && next > 0; ++i)
            if (bank->IsRegistered(i) && bank->ContractTime(i) > 600 && Money() < next && incomePerSecond > 0 &&
                (next - Money()) / incomePerSecond > 600 && Money() + static_cast<double>(bank->SavedMoney(i)) >= next) {
                bank->PressKey_checkAccount(2 * i + 1);
                bank->PressKey_withdraw(0);
                ++depositsBroken;
            }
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
    long bankDeposits = 0, bankWithdrawals = 0, depositsBroken = 0;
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
                    // The second service fails to play one advertisement in ten, and the viewer
                    // closes one in ten before its end. (A first service that failed to load would
                    // stay empty for the rest of the run, which no real service does for long.)
                    const std::uint32_t luck = b == 1 ? world() % 10 : 9;
                    screen->Mode(1, luck == 0 ? "fail" : luck == 1 ? "skip" : "finish");
                    adFailed += luck == 0 ? 1 : 0;
                    adSkipped += luck == 1 ? 1 : 0;
                    Run(watch[b]);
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
                    Run(std::string(family == 0 ? "ItemManager.OpenColorPackPurchaseCheck(" : "ItemManager.OpenRarePackPurchaseCheck(") +
                        std::to_string(t) + ")");
                    Run("ItemManager.PurchasePack(true)");
                    bought = true;
                }
            }
            if (bought) break;
        }
        // The pack opening waits for its clip; one at a time, the next pass opens the next.
        if (items->ColorPackAmount() > 0) {
            Run("ItemManager.OpenColorPack()");
            ++packsOpened;
        } else if (items->RarePackAmount() > 0) {
            Run("ItemManager.OpenRarePack()");
            ++rarePacksOpened;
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
        // A rare card touches by itself at its rate: worth it while the player is not touching
        // faster than that.
        int rare = -1;
        double rareGain = 0;
        auto& rares = items->RareCardAmounts();
        for (size_t c = 0; c < items->rareCardAbilities.size() && c < rares.size(); ++c) {
            if (rares[c] <= 0) continue;
            double gain = items->rareCardAbilities[c].ability[0] * TouchMoney();
            if (gain > rareGain) rare = static_cast<int>(c), rareGain = gain;
        }
        if (rare >= 0 && rareGain > bestGain) {
            Run("ItemManager.UseRareCard(" + std::to_string(rare) + ")");
            activeCard = -1;
            ++rareCardsUsed;
        } else if (best >= 0) {
            Run("ItemManager.UseColorCard(" + std::to_string(best) + ")");
            activeCard = best;
            ++cardsUsed;
        }
    }
    long adPresses = 0, adFailed = 0, adSkipped = 0, packsOpened = 0, cardsUsed = 0, rarePacksOpened = 0, rareCardsUsed = 0;
    std::mt19937 world{12345};  // what the player does not choose: advertisements that fail, the peddler's train

    // The peddler: always hunted, a train guessed at random; the event menu's rewards taken
    // when it opens.
    void Events(Game& game) {
        auto& root = Engine::Get().root();
        if (auto* pe = FindIn<PeddlerEvent_Manager>(root); pe && Shown(pe->PeddlerEvent_Menu)) {
            if (Shown(pe->G920_Menu)) Run("PeddlerEvent_Manager.PressKey_homebutton(0)");
            if (Shown(pe->Select_Menu)) {
                const int train = static_cast<int>(world() % 3);
                const bool there = static_cast<size_t>(train) < pe->peddler_image.size() && Shown(pe->peddler_image[static_cast<size_t>(train)]);
                Run("PeddlerEvent_Manager.PressKey_select(" + std::to_string(1 + train) + ")");
                Step(1.2, game);  // the outcome shows a second later
                ++peddlerHunts;
                peddlerWins += there ? 1 : 0;
                Run("PeddlerEvent_Manager.PressKey_select(0)");
            }
        }
        if (auto* em = FindIn<EventManager>(root); em && Shown(em->Event_Menu)) {
            for (int k : {2, 3, 4}) Run("EventManager.PressKey(" + std::to_string(k) + ")");
            Run("EventManager.PressKey(1)");
            ++eventMenus;
        }
    }
    long peddlerHunts = 0, peddlerWins = 0, eventMenus = 0;
    int activeCard = -1;

    std::vector<std::pair<int, double>> opened;  // line, game time
    std::vector<double> openedPlayed;            // hours of play when each line of `opened` opened
    std::vector<std::pair<double, double>> purchaseTimes;  // game time, seconds played
    double played = 0;                           // seconds of play so far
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


void WriteSources(const std::string& file, const Ledger& ledger) {
    std::ofstream out(file);
    out << "period";
    for (const char* n : Ledger::kNames) out << "," << n;
    out << "\n";
    for (size_t w = 0; w < ledger.weeks.size(); ++w) {
        out << (w == 0 ? std::string("first day") : "week " + std::to_string(w));
        for (double v : ledger.weeks[w]) out << "," << Num(v);
        out << "\n";
    }
}

// The pacing figures a balance pass aims at, from one run.
void WriteSummary(const std::string& file, const Options& opt, const std::vector<std::pair<int, double>>& opened,
                  const std::vector<double>& openedPlayed, const std::vector<std::pair<double, double>>& purchases,
                  const Ledger& ledger, const std::vector<SessionLog>& sessions) {
    std::ostringstream o;
    o << "command: " << opt.command << "\n";
    o << "player: " << opt.player << ", " << Num(opt.days) << " days, seed " << opt.seed << "\n";
    o << "first purchase: "
      << (purchases.empty() ? std::string("never") : Num(purchases.front().second) + " s of play") << "\n";
    double all = 0;
    for (double v : ledger.firstMinutes) all += v;
    const double idle = ledger.firstMinutes[Ledger::Connections] + ledger.firstMinutes[Ledger::Rent];
    o << "income per second (connections, rent) in the first 3 minutes of play: " << Num(all > 0 ? 100 * idle / all : 0)
      << " % of all income (";
    for (int k = 0; k < Ledger::kSources; ++k)
        o << (k ? ", " : "") << Ledger::kNames[k] << " " << Num(all > 0 ? 100 * ledger.firstMinutes[static_cast<size_t>(k)] / all : 0) << " %";
    o << ")\n";
    // Longest stretch of the first hour of play without a purchase.
    double gap = 0, last = 0, lastPlayed = 0;
    for (auto& p : purchases) {
        if (p.second > 3600) break;
        gap = std::max(gap, p.second - last);
        last = p.second;
    }
    for (auto& p : purchases) lastPlayed = std::max(lastPlayed, p.second);
    if (lastPlayed > 3600 || purchases.empty()) gap = std::max(gap, 3600 - last);
    o << "longest stretch without a purchase in the first hour of play: " << Num(gap / 60) << " min\n";
    long flood = 0;
    for (auto& l : sessions) flood = std::max(flood, l.firstMinute);
    o << "most purchases in a session's first minute: " << flood << " (" << sessions.size() << " sessions)\n";
    // A return after a night away: the first session of each day after the first.
    long returns = 0, empty = 0;
    for (size_t k = 1; k < sessions.size(); ++k)
        if (std::floor(sessions[k].start / 86400) > std::floor(sessions[k - 1].start / 86400)) {
            ++returns;
            empty += sessions[k].bought == 0 ? 1 : 0;
        }
    o << "returns after a night that bought nothing: " << empty << " of " << returns << "\n";
    // Hours of play per line, in the order they opened.
    std::vector<std::pair<double, int>> byTime;
    for (size_t k = 0; k < opened.size(); ++k) byTime.push_back({k < openedPlayed.size() ? openedPlayed[k] : 0, opened[k].first});
    std::sort(byTime.begin(), byTime.end());
    int shorter = 0;
    double before = -1;
    o << "lines opened: " << byTime.size() << " of " << kLineCount << "\n";
    for (size_t k = 1; k < byTime.size(); ++k) {
        double took = byTime[k].first - byTime[k - 1].first;
        if (byTime[k - 1].first > 0 && before >= 0 && took < 0.95 * before) ++shorter;
        if (byTime[k - 1].first > 0 || k == 1) before = took;
        o << "  " << LineEnumName(static_cast<Line>(byTime[k].second)) << ": " << Num(byTime[k].first) << " h of play, "
          << Num(took) << " h after the line before\n";
    }
    o << "lines that took under 95 % of the hours of the line before: " << shorter << "\n";
    if (static_cast<int>(opened.size()) >= kLineCount) {
        double t = 0;
        for (auto& e : opened) t = std::max(t, e.second);
        o << "last line: day " << Num(std::floor(t / 86400) + 1) << ", " << Num(byTime.back().first) << " h of play\n";
    } else {
        o << "last line: not within the run\n";
    }
    o << "largest share of one source in a whole week after the first day:";
    double worst = 0;
    std::string which;
    for (size_t w = 1; w < ledger.weeks.size(); ++w) {
        if (86400.0 + static_cast<double>(w) * 7 * 86400 > opt.days * 86400 + 1) break;  // a week the run cut short
        double sum = 0;
        for (double v : ledger.weeks[w]) sum += v;
        for (int k = 0; k < Ledger::kSources; ++k)
            if (sum > 0 && ledger.weeks[w][static_cast<size_t>(k)] / sum > worst) {
                worst = ledger.weeks[w][static_cast<size_t>(k)] / sum;
                which = std::string(Ledger::kNames[k]) + " in week " + std::to_string(w);
            }
    }
    o << " " << (which.empty() ? std::string("none (the run is shorter)") : Num(100 * worst) + " % (" + which + ")") << "\n";
    std::ofstream(file) << o.str();
    std::cout << o.str();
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
    o << "<text x=\"" << L << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">metro-sim, " << opt.player << " player: " << Num(opt.days)
      << " days";
    if (opt.player == "greedy") o << ", " << Num(opt.touchHours) << " h of touching a day";
    o << "</text>\n";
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

constexpr const char* kUsage =
    "usage: metro-sim --out DIR [--player greedy|newcomer|active|casual] [--days N] [--touch-hours H]\n"
    "                 [--touch-rate T] [--idle run|close] [--seed N] [--resources DATA_DIR]\n"
    "                 [--sample-minutes M] [--bank on|off]\n";

void Usage() {
    std::cerr << kUsage;
    std::exit(2);
}

void Help() {
    std::cout << kUsage
              << "Plays Metro headless with a simulated player and writes how it progresses: DIR/summary.txt\n"
                 "(the pacing figures), DIR/progress.csv, DIR/lines.csv (when each line opened), DIR/sources.csv\n"
                 "(money by source, week by week), DIR/sessions.csv and the chart DIR/progress.svg.\n"
                 "\n"
                 "Options:\n"
                 "  --player NAME       who plays: greedy (4 hours of touching a day, the game left running),\n"
                 "                      newcomer (the first two hours of a new game, as a person plays them),\n"
                 "                      active (about 4 hours a day in two or three sittings, closed between),\n"
                 "                      casual (three check-ins of 10-20 minutes a day) (default: greedy)\n"
                 "  --days N            game days to play (default: 14; a newcomer 2 hours)\n"
                 "  --out DIR           where the results go (required)\n"
                 "  --touch-hours H     greedy: hours of touching at the start of each day, up to 24 (default: 4)\n"
                 "  --touch-rate T      touches a second while touching (default: the game's average)\n"
                 "  --idle run|close    greedy: whether the game runs or is closed the rest of the day (default: run)\n"
                 "  --seed N            the seed of the game's random numbers (default: 1)\n"
                 "  --resources DIR     read the game's data from DIR (default: ../share/metro beside the program)\n"
                 "  --sample-minutes M  minutes between the rows of progress.csv (default: 10)\n"
                 "  --bank on|off       whether the player puts money it cannot spend in the bank (default: on)\n"
                 "  -h, --help          show this help\n";
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // A number of at least `lo`, handed to `then`; a refusal names the option.
    auto number = [](const char* name, double lo, std::function<void(double)> then) {
        return [name, lo, then](const std::string& s) {
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            if (s.empty() || *end || !std::isfinite(v) || v < lo) return "bad number '" + s + "' for " + name;
            then(v);
            return std::string();
        };
    };
    auto oneOf = [](const char* name, std::vector<std::string> allowed, std::function<void(const std::string&)> then) {
        return [name, allowed, then](const std::string& s) {
            for (const auto& a : allowed)
                if (s == a) {
                    then(s);
                    return std::string();
                }
            return "bad " + std::string(name) + " '" + s + "'";
        };
    };
    CommandLine options;
    options.Switch({"-h", "--help"}, Help)
        .Value({"--days"}, number("--days", 0, [&](double v) { opt.days = v, opt.daysGiven = true; }))
        .Value({"--player"}, oneOf("--player", {"greedy", "newcomer", "active", "casual"},
                                   [&](const std::string& v) { opt.player = v; }))
        .Value({"--out"}, opt.out)
        .Value({"--touch-hours"}, number("--touch-hours", 0, [&](double v) { opt.touchHours = std::min(24.0, v); }))
        .Value({"--touch-rate"}, number("--touch-rate", 0, [&](double v) { opt.touchRate = v; }))
        .Value({"--seed"},
               [&](const std::string& v) {
                   return CommandLine::ParseSeed(v, opt.seed) ? std::string()
                                                              : "bad --seed '" + v + "': a number from 0 to 4294967295";
               })
        .Value({"--resources"}, opt.resources)
        .Value({"--sample-minutes"}, number("--sample-minutes", 1, [&](double v) { opt.sampleMinutes = std::max(1.0, v); }))
        .Value({"--bank"}, oneOf("--bank", {"on", "off"}, [&](const std::string& v) { opt.useBank = v == "on"; }))
        .Value({"--idle"}, oneOf("--idle", {"run", "close"}, [&](const std::string& v) { opt.closeWhenIdle = v == "close"; }));
    if (const std::string why = options.Parse(argc, argv); !why.empty()) {
        std::cerr << "metro-sim: " << why << "\n";
        Usage();
    }
    if (opt.out.empty()) Usage();
    // A newcomer is the first two hours of a new game.
    if (!opt.daysGiven && opt.player == "newcomer") opt.days = 2.0 / 24;
    for (int i = 0; i < argc; ++i) opt.command += (i ? " " : "") + std::string(i ? argv[i] : "metro-sim");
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
    eng.trace = [&toasts](std::string_view kind, std::string_view text) {
        toasts += kind == "toast";
        if (kind == "toast") lastToast = text;
    };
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
    player.played = SimTime();  // the tutorial was read at the keyboard
    std::mt19937 jitter(opt.seed * 7919u + 1);
    std::mt19937 schedule(opt.seed * 104729u + 7);
    auto spread = [&] { return engine::RangeDraw::Real(jitter, 0.7, 1.3); };
    Ledger ledger;
    std::vector<Sample> samples;
    const double end = opt.days * 86400.0;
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
        if (auto* c = LineManager::instance->Collection(static_cast<Line>(i)); c && c->isExpanded()) {
            player.opened.push_back({i, 0.0});
            player.openedPlayed.push_back(0);
        }
    auto touchKey = Registry::Key("TouchEarning", -1, "TouchIncome");
    const bool canTouch = reg.HasHandler(touchKey);
    if (!canTouch) std::cerr << "metro-sim: no touch handler; the player only waits\n";

    if (ClosesBetween(opt) && !reg.HasHandler("DataManager.SaveAll")) {
        // Closing without a save to come back to would start a new game every day.
        std::cerr << "metro-sim: the scene cannot save; the game stays open while idle\n";
        opt.closeWhenIdle = false;
        opt.player = IsPerson(opt) ? "newcomer" : opt.player;
    }
    const bool closes = ClosesBetween(opt);
    const bool person = IsPerson(opt);

    // Money that arrives while time passes is time income: what the colour card adds is the
    // card's, the rest split between rent and connections as their incomes stand.
    auto addTime = [&](double amount) {
        if (!(amount > 0)) return;
        auto* items = FindIn<ItemManager>(eng.root());
        double factor = items && items->itemActived ? static_cast<double>(std::max<std::uint64_t>(1, items->colorCardTMFactor)) : 1;
        double base = amount / factor;
        ledger.Add(SimTime(), player.played, Ledger::Cards, amount - base);
        double time = player.TimeIncome();
        double rentShare = time > 0 ? std::clamp(player.RentIncome() / time, 0.0, 1.0) : 0;
        ledger.Add(SimTime(), player.played, Ledger::Rent, base * rentShare);
        ledger.Add(SimTime(), player.played, Ledger::Connections, base * (1 - rentShare));
    };
    // What arrives beyond the time income while time passes (an advertisement's reward, an
    // event's) counts as rewards.
    auto advance = [&](double seconds) {
        double before = player.Money(), expected = player.TimeIncome() * seconds;
        eng.Advance(seconds);
        bool on = game.HandleRequests();
        double got = player.Money() - before;
        addTime(std::min(got, expected));
        ledger.Add(SimTime(), player.played, Ledger::Rewards, got - expected);
        return on;
    };
    auto counted = [&](Ledger::Source src, auto&& what) {
        double before = player.Money(), interest = player.bankInterest;
        what();
        if (src == Ledger::Bank) ledger.Add(SimTime(), player.played, src, player.bankInterest - interest);
        else ledger.Add(SimTime(), player.played, src, player.Money() - before);
    };

    std::vector<SessionLog> sessions;
    bool running = true;
    // Plays until game time `until`: touches (with pauses for a person), a look at the shop
    // every few seconds.
    auto play = [&](double until) {
        const double shopEvery = opt.player == "newcomer" ? 15 : 5;
        double burstEnd = SimTime() + (person ? engine::RangeDraw::Real(schedule, 20, 90) : 1e300);
        while (running && SimTime() < until) {
            double rate = player.TouchRate();
            double dt;
            if (SimTime() >= burstEnd) {
                // A person looks away now and then: reads a panel, drinks, answers a message.
                dt = std::min(engine::RangeDraw::Real(schedule, 5, 30), until - SimTime());
                burstEnd = SimTime() + dt + engine::RangeDraw::Real(schedule, 20, 90);
            } else {
                // A steady beat is what the macro watch looks for; nobody touches the station
                // through an advertisement.
                bool watching = AdStandIn::instance && AdStandIn::instance->Playing();
                if (canTouch && !watching) {
                    double before = player.Money();
                    std::string err = reg.Invoke("TouchEarning.TouchIncome()");
                    if (!err.empty()) {
                        std::cerr << "metro-sim: " << err << "\n";
                        running = false;
                        return;
                    }
                    double got = player.Money() - before;
                    auto* items = FindIn<ItemManager>(eng.root());
                    double card = 0;
                    if (items && items->itemActived && player.activeCard >= 0 &&
                        static_cast<size_t>(player.activeCard) < items->colorCardAbilities.size()) {
                        double a = items->colorCardAbilities[static_cast<size_t>(player.activeCard)].ability[0];
                        if (a > 1) card = got - got / a;
                    }
                    ledger.Add(SimTime(), player.played, Ledger::Cards, card);
                    ledger.Add(SimTime(), player.played, Ledger::Touch, got - card);
                }
                dt = spread() / rate;
            }
            player.played += dt;
            if (!advance(dt)) running = false;
            if (SimTime() >= nextShop) {
                counted(Ledger::Rewards, [&] { player.Rewards(); });
                counted(Ledger::Rewards, [&] { player.CareForCondition(game); });
                counted(Ledger::Rewards, [&] { player.Events(game); });
                if (person) player.Shop(opt.player == "newcomer" ? 1 : 400, opt.player == "newcomer");
                else player.Shop();
                counted(Ledger::Bank, [&] { player.Bank(player.TouchMoney() * rate + player.TimeIncome()); });
                nextShop = SimTime() + shopEvery;
            }
            if (SimTime() >= nextSample) {
                sample();
                nextSample += opt.sampleMinutes * 60;
            }
        }
    };
    // Away until game time `until`: closed (saved, gone, started again later, which pays the
    // offline revenue) or left running.
    auto away = [&](double until) {
        if (until <= SimTime()) return;
        if (closes) {
            counted(Ledger::Bank, [&] { player.Bank(0); });  // contracts wait while the game is closed
            reg.Invoke("DataManager.SaveAll()");
            double span = until - SimTime();
            double before = player.Money();
            earlierSeconds += eng.time() + span;
            game.Relaunch(span);
            addTime(player.Money() - before);
            sample();
            return;
        }
        while (running && SimTime() < until) {
            counted(Ledger::Bank, [&] { player.Bank(player.TimeIncome()); });
            if (!advance(std::min(opt.sampleMinutes * 60, until - SimTime()))) running = false;
            if (SimTime() >= nextSample) {
                sample();
                nextSample += opt.sampleMinutes * 60;
            }
        }
    };
    // The shares of the day the value measure counts: touching while playing, and time income
    // while open or within the offline cap.
    {
        std::mt19937 probe = schedule;
        double playH = 0, paidH = 0;
        auto ss = DaySessions(opt, probe);
        for (size_t k = 0; k < ss.size(); ++k) {
            playH += ss[k].length / 3600;
            double gap = (k + 1 < ss.size() ? ss[k + 1].start : 86400 + ss[0].start) - ss[k].start - ss[k].length;
            paidH += ss[k].length / 3600 + (closes ? std::min(2.0, gap / 3600) : gap / 3600);
        }
        player.touchShare = std::clamp(playH / 24, 0.0, 1.0);
        player.timeShare = std::clamp(paidH / 24, 0.0, 1.0);
    }
    for (int day = 0; running && SimTime() < end; ++day) {
        for (const Session& ss : DaySessions(opt, schedule)) {
            double from = day * 86400.0 + ss.start;
            if (from >= end) break;
            away(from);
            if (!running) break;
            player.rateNow = person ? engine::RangeDraw::Real(schedule, 3, 5) : 0;
            size_t bought = player.purchaseTimes.size();
            double start = SimTime();
            play(std::min(end, from + ss.length));
            SessionLog log{start, SimTime() - start};
            for (size_t k = bought; k < player.purchaseTimes.size(); ++k) {
                ++log.bought;
                if (player.purchaseTimes[k].first < start + 60) ++log.firstMinute;
            }
            sessions.push_back(log);
        }
        away(std::min(end, (day + 1) * 86400.0));
    }
    sample();

    std::ofstream csv(opt.out + "/progress.csv");
    csv << "seconds,day,money,income_per_second_playing,time_income_per_second,passengers,passenger_limit,lines_open,trains,reputation,revenue_percent,rent_income_per_second\n";
    for (auto& s : samples)
        csv << Num(s.t) << "," << Num(s.t / 86400) << "," << Num(s.money) << "," << Num(s.income) << "," << Num(s.timeIncome) << ","
            << Num(s.passengers) << "," << Num(s.limit) << "," << s.linesOpen << "," << s.trains << "," << s.reputation << ","
            << s.revenue << "," << Num(s.rentIncome) << "\n";
    std::ofstream lines(opt.out + "/lines.csv");
    lines << "line,opened_at_seconds,opened_at,hours_played\n";
    std::cout << "first train: " << (player.firstTrain < 0 ? std::string("never") : Duration(player.firstTrain)) << "\n";
    std::cout << "line opening times (game time; hours of play before it):\n";
    for (size_t k = 0; k < player.opened.size(); ++k) {
        const auto& e = player.opened[k];
        double h = k < player.openedPlayed.size() ? player.openedPlayed[k] : 0;
        lines << LineEnumName(static_cast<Line>(e.first)) << "," << Num(e.second) << "," << Duration(e.second) << "," << Num(h) << "\n";
        std::cout << "  " << LineEnumName(static_cast<Line>(e.first)) << ": " << Duration(e.second) << " (" << Num(h)
                  << " h played)\n";
    }
    WriteSources(opt.out + "/sources.csv", ledger);
    {
        std::ofstream out(opt.out + "/sessions.csv");
        out << "start_seconds,day,length_seconds,purchases,purchases_in_first_minute\n";
        for (auto& l : sessions)
            out << Num(l.start) << "," << Num(l.start / 86400) << "," << Num(l.length) << "," << l.bought << "," << l.firstMinute << "\n";
    }
    WriteSummary(opt.out + "/summary.txt", opt, player.opened, player.openedPlayed, player.purchaseTimes, ledger, sessions);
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
        std::cout << "rewards: " << player.adPresses << " advertisements watched (" << player.adFailed << " did not load, "
                  << player.adSkipped << " closed early), " << player.packsOpened << " colour packs opened, " << player.cardsUsed
                  << " colour cards used, " << player.rarePacksOpened << " rare packs opened, " << player.rareCardsUsed
                  << " rare cards used, " << items->CardPoint() << " card points left; peddler " << player.peddlerWins << " of "
                  << player.peddlerHunts << " caught; event menu " << player.eventMenus << " times\n";
    if (player.conditionChecks > 0)
        std::cerr << "metro-sim: crimes won " << player.crimesWon << ", lost " << player.crimesLost << "; safety items "
                  << player.peaceItems << ", cleaning items " << player.cleanItems << "; average safety "
                  << Num(player.peaceSum / player.conditionChecks) << ", sanitation "
                  << Num(player.sanitorySum / player.conditionChecks) << " while playing\n";
    std::cout << "bank: " << player.bankDeposits << " deposits, " << player.bankWithdrawals << " taken out, "
              << player.depositsBroken << " broken early, interest " << Num(player.bankInterest) << "\n";
    std::cout << "drivers: " << player.hires << " hired, " << player.promotions << " grades promoted\n";
    game.Shutdown();
    std::filesystem::remove_all(dataDir);
    return 0;
}
