#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "economy/IncomeSource.h"
#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Routine.h"
#include "stats/StatsHistory.h"

namespace engine {
class Registry;
}
class MyAsset;
class TimeMoneyManager;
class LineManager;
class RentManager;
class BankManager;
class BankSpecialManager;

// Keeps the statistics history: samples money, income and passengers every few seconds of
// play, adds up the income of each source as it is paid, notes when each line opens and how
// long the game was closed, and writes "history.json" beside the save files after each save
// (through PairWriter, as the save files are). A missing file starts an empty history; a
// damaged one is logged, kept aside and replaced by an empty one; one that cannot be read
// now (no permission) is left alone and this run's history is not written over it.
class StatsManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(StatsManager, StatsManager*, instance, nullptr);
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    StatsManager();
    ~StatsManager() override;
    void Register(engine::Registry& reg, int index = -1);

    // Designer values (data/stats.json).
    double samplePeriodSeconds = 10;
    size_t pointsPerSeries = 400;
    double writePeriodSeconds = 60;

    MyAsset* myAsset = nullptr;
    TimeMoneyManager* timeMoneyManager = nullptr;
    LineManager* lineManager = nullptr;
    RentManager* rentManager = nullptr;
    BankManager* bankManager = nullptr;
    BankSpecialManager* bankSpecialManager = nullptr;
    // Called after each sample (the open panel redraws).
    std::function<void()> onSample;

    void Awake() override;
    void Start() override;

    // One sample at the current play time.
    void Sample();
    // Writes the history file after a save of the pair, unless it was written less than
    // writePeriodSeconds of play ago. `atEnd` (a clean end) writes it regardless, but only when
    // the pair was saved in this run: a start that stopped leaves the folder as it found it.
    // False (logged) when it could not be written.
    bool SaveHistory(bool atEnd = false);
    const StatsHistory& history() const { return history_; }
    double PlaySeconds() const;

    // Income as it is paid; nothing happens while no scene keeps a history.
    static void Credit(IncomeSource source, const LargeVariable& amount);
    // A pass of time income: the colour card's share goes to cards, the rest is split by what
    // the connections and the rent add to the base income.
    static void CreditTimeIncome(const LargeVariable& paid, std::uint64_t cardFactor);
    // The offline revenue of a start after `seconds` closed.
    static void NoteAway(std::int64_t seconds, const LargeVariable& paid);
    // Income per second the rent added to the base income (a facility, a tenant).
    static void NoteRentIncome(const LargeVariable& added);
    // Removes the history file's spare at a clean end, as the save files' spares are.
    static void DropSpare(const std::string& folder);

    static double ToDouble(const LargeVariable& v);

private:
    void Load();
    void UpdateShares();
    double BankInterest() const;
    engine::Routine SampleLoop();

    StatsHistory history_;
    bool writable_ = true;
    bool fresh_ = true;  // the history began this run
    bool sharesKnown_ = false;
    double rentShare_ = 0;      // of the base income
    double bankInterest_ = -1;  // at the last sample; -1 before the first
    std::string lastWritten_;
    double lastWriteAt_ = -1;  // play seconds
    bool pairSaved_ = false;
};
