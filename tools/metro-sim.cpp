// Plays the real game headless with a simulated player and writes how it progresses:
// DIR/progress.csv, DIR/lines.csv (when each line opened), DIR/sources.csv (money earned by
// source, week by week), DIR/sessions.csv, DIR/summary.txt (the pacing figures and the command
// that made them) and the chart DIR/progress.svg.
//
// --player picks who plays. greedy (the default) touches at the scene's averageTouch touches a
// second for --touch-hours hours at the start of every day and otherwise leaves the game running
// (or closed, --idle close). newcomer plays the first two hours of a new game as a person does:
// 3-5 touches a second with pauses, a look at the shop every 15 s, the cheapest useful thing
// first, one button a look. active plays about 4 hours a day in two or three sessions, casual
// three check-ins of 10-20 minutes; both close the game in between, so each start pays the
// offline revenue, and press at most three buttons a look. A person buys trains and lengthens
// them ten at a time (the lists' ×10), and a session that has bought nothing yet takes the best
// thing within reach rather than save for a dearer one. The player itself (what it buys, from
// one source per subsystem, and how it uses the bank, cards, the peddler and the company's
// condition) and the report writer sit in tools/metro-sim/; this file holds the options, the
// day's schedule and the play loop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "events/AdStandIn.h"
#include "items/ItemManager.h"
#include "metro-sim/Ledger.h"
#include "metro-sim/Options.h"
#include "metro-sim/Player.h"
#include "metro-sim/Report.h"
#include "metro-sim/Sample.h"
#include "metro-sim/SessionLog.h"
#include "metro-sim/SimCommon.h"
#include "network/LineCatalog.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/CommandLine.h"
#include "platform/NullBackend.h"
#include "platform/RangeDraw.h"
#include "platform/Registry.h"
#include "scene/Game.h"
#include "shell/TutorialManager.h"

using namespace engine;
using namespace sim;

namespace {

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
        if (r() % 2 == 0)
            return {{0, engine::RangeDraw::Real(r, 1.7, 2.2) * h},
                    {10 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.7, 2.2) * h}};
        return {{0, engine::RangeDraw::Real(r, 1.1, 1.5) * h},
                {6 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.1, 1.5) * h},
                {11 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 1.1, 1.5) * h}};
    }
    if (opt.player == "casual") {
        // Three check-ins: before work, at lunch, in the evening.
        return {{0, engine::RangeDraw::Real(r, 10, 20) * 60},
                {4 * h + engine::RangeDraw::Real(r, 0, 0.5) * h, engine::RangeDraw::Real(r, 10, 20) * 60},
                {11 * h + engine::RangeDraw::Real(r, 0, 1) * h, engine::RangeDraw::Real(r, 10, 20) * 60}};
    }
    return {{0, opt.touchHours * h}};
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
    auto number = [](const char* name, double lo, const std::function<void(double)>& then) {
        return [name, lo, then](const std::string& s) {
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            if (s.empty() || *end || !std::isfinite(v) || v < lo) return "bad number '" + s + "' for " + name;
            then(v);
            return std::string();
        };
    };
    auto oneOf = [](const char* name, const std::vector<std::string>& allowed,
                    const std::function<void(const std::string&)>& then) {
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
        .Value({"--sample-minutes"},
               number("--sample-minutes", 1, [&](double v) { opt.sampleMinutes = std::max(1.0, v); }))
        .Value({"--bank"}, oneOf("--bank", {"on", "off"}, [&](const std::string& v) { opt.useBank = v == "on"; }))
        .Value({"--idle"},
               oneOf("--idle", {"run", "close"}, [&](const std::string& v) { opt.closeWhenIdle = v == "close"; }));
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
                           rep ? rep->ReputationValue() : 0, rep ? rep->revenueMagnification() : 100,
                           player.rent.RentIncome()});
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
        double factor =
            items && items->itemActived ? static_cast<double>(std::max<std::uint64_t>(1, items->colorCardTMFactor)) : 1;
        double base = amount / factor;
        ledger.Add(SimTime(), player.played, Ledger::Cards, amount - base);
        double time = player.TimeIncome();
        double rentShare = time > 0 ? std::clamp(player.rent.RentIncome() / time, 0.0, 1.0) : 0;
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
        double before = player.Money(), interest = player.bank.bankInterest;
        what();
        if (src == Ledger::Bank) ledger.Add(SimTime(), player.played, src, player.bank.bankInterest - interest);
        else ledger.Add(SimTime(), player.played, src, player.Money() - before);
    };

    std::vector<SessionLog> sessions;
    bool running = true;
    long sessionStartPurchases = 0;  // purchases before the session under way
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
                    if (items && items->itemActived && player.rewards.activeCard >= 0 &&
                        static_cast<size_t>(player.rewards.activeCard) < items->colorCardAbilities.size()) {
                        double a = items->colorCardAbilities[static_cast<size_t>(player.rewards.activeCard)].ability[0];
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
                counted(Ledger::Rewards, [&] { player.rewards.Rewards(); });
                counted(Ledger::Rewards, [&] { player.condition.CareForCondition(game); });
                counted(Ledger::Rewards, [&] { player.events.Events(game); });
                // A person presses a few buttons a look: one for a newcomer, three for the others.
                if (person)
                    player.Shop(opt.player == "newcomer" ? 1 : 3, opt.player == "newcomer",
                                player.purchases == sessionStartPurchases);
                else player.Shop();
                counted(Ledger::Bank, [&] { player.bank.Bank(player.TouchMoney() * rate + player.TimeIncome()); });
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
            counted(Ledger::Bank, [&] { player.bank.Bank(0); });  // contracts wait while the game is closed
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
            counted(Ledger::Bank, [&] { player.bank.Bank(player.TimeIncome()); });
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
            sessionStartPurchases = player.purchases;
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
        csv << Num(s.t) << "," << Num(s.t / 86400) << "," << Num(s.money) << "," << Num(s.income) << ","
            << Num(s.timeIncome) << "," << Num(s.passengers) << "," << Num(s.limit) << "," << s.linesOpen << ","
            << s.trains << "," << s.reputation << "," << s.revenue << "," << Num(s.rentIncome) << "\n";
    std::ofstream lines(opt.out + "/lines.csv");
    lines << "line,opened_at_seconds,opened_at,hours_played\n";
    std::cout << "first train: " << (player.firstTrain < 0 ? std::string("never") : Duration(player.firstTrain))
              << "\n";
    std::cout << "line opening times (game time; hours of play before it):\n";
    for (size_t k = 0; k < player.opened.size(); ++k) {
        const auto& e = player.opened[k];
        double h = k < player.openedPlayed.size() ? player.openedPlayed[k] : 0;
        lines << LineEnumName(static_cast<Line>(e.first)) << "," << Num(e.second) << "," << Duration(e.second) << ","
              << Num(h) << "\n";
        std::cout << "  " << LineEnumName(static_cast<Line>(e.first)) << ": " << Duration(e.second) << " (" << Num(h)
                  << " h played)\n";
    }
    Report::Sources(opt.out + "/sources.csv", ledger);
    {
        std::ofstream out(opt.out + "/sessions.csv");
        out << "start_seconds,day,length_seconds,purchases,purchases_in_first_minute\n";
        for (auto& l : sessions)
            out << Num(l.start) << "," << Num(l.start / 86400) << "," << Num(l.length) << "," << l.bought << ","
                << l.firstMinute << "\n";
    }
    Report::Summary(opt.out + "/summary.txt", opt, player.opened, player.openedPlayed, player.purchaseTimes, ledger,
                    sessions);
    Report::Chart(opt.out + "/progress.svg", samples, player.opened, opt);
    const Sample& last = samples.back();
    std::cout << "after " << Num(opt.days) << " days: money " << Num(last.money) << ", income/s " << Num(last.income)
              << ", passengers " << Num(last.passengers) << ", lines open " << last.linesOpen << ", trains "
              << last.trains << ", purchases " << player.purchases << ", driver hires " << player.drivers.hires
              << ", cloud backups " << player.cloudSaves << "\n";
    std::cout << "rent: " << player.rent.facilitiesBought << " facilities, " << player.rent.tenantsAccepted
              << " tenants, " << player.rent.spaceBought << " units of rent space; rent income/s "
              << Num(last.rentIncome) << " (" << Num(last.income > 0 ? 100 * last.rentIncome / last.income : 0)
              << " % of the income)\n";
    if (auto* items = FindIn<ItemManager>(eng.root()))
        std::cout << "rewards: " << player.rewards.adPresses << " advertisements watched (" << player.rewards.adFailed
                  << " did not load, " << player.rewards.adSkipped << " closed early), " << player.rewards.packsOpened
                  << " colour packs opened, " << player.rewards.cardsUsed << " colour cards used, "
                  << player.rewards.rarePacksOpened << " rare packs opened, " << player.rewards.rareCardsUsed
                  << " rare cards used, " << items->CardPoint() << " card points left; peddler "
                  << player.events.peddlerWins << " of " << player.events.peddlerHunts << " caught; event menu "
                  << player.events.eventMenus << " times\n";
    if (player.condition.conditionChecks > 0)
        std::cerr << "metro-sim: crimes won " << player.condition.crimesWon << ", lost " << player.condition.crimesLost
                  << "; safety items " << player.condition.peaceItems << ", cleaning items "
                  << player.condition.cleanItems << "; average safety "
                  << Num(player.condition.peaceSum / player.condition.conditionChecks) << ", sanitation "
                  << Num(player.condition.sanitorySum / player.condition.conditionChecks) << " while playing\n";
    std::cout << "bank: " << player.bank.bankDeposits << " deposits, " << player.bank.bankWithdrawals << " taken out, "
              << player.bank.depositsBroken << " broken early, interest " << Num(player.bank.bankInterest) << "\n";
    std::cout << "drivers: " << player.drivers.hires << " hired, " << player.drivers.promotions << " grades promoted\n";
    game.Shutdown();
    std::filesystem::remove_all(dataDir);
    return 0;
}
