#include "stats/StatsManager.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "economy/IncomeReport.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/OverflowException.h"
#include "platform/PairWriter.h"
#include "platform/Registry.h"
#include "rent/RentManager.h"
#include "state/PlayData.h"

namespace {

std::string FolderPath() { return engine::Application::persistentDataPath(); }

std::string FilePath(const std::string& folder) { return folder + "/" + std::string(StatsHistory::kFileName); }

}  // namespace

StatsManager::StatsManager() : history_(pointsPerSeries) {
    instance = this;
    // The payers report through these; each checks that a manager is there.
    IncomeReport::credit = &StatsManager::Credit;
    IncomeReport::timeIncome = &StatsManager::CreditTimeIncome;
    IncomeReport::away = &StatsManager::NoteAway;
    IncomeReport::rentIncome = &StatsManager::NoteRentIncome;
}

StatsManager::~StatsManager() {
    if (instance == this) instance = nullptr;
}

double StatsManager::ToDouble(const LargeVariable& v) {
    return static_cast<double>(v.highUnit) * 1e16 + static_cast<double>(v.lowUnit);
}

double StatsManager::PlaySeconds() const {
    if (!PlayManager::instance || !PlayManager::instance->playData) return 0;
    const PlayData& p = *PlayManager::instance->playData;
    return std::max(0.0, p.playTimeHour * 3600.0 + p.playTimeMin * 60.0 + p.playTimeSec);
}

void StatsManager::Awake() { Load(); }

void StatsManager::Load() {
    history_ = StatsHistory(pointsPerSeries);
    fresh_ = true;
    writable_ = true;
    const std::string folder = FolderPath();
    if (folder.empty()) return;
    // A history write a kill cut short is finished or dropped first.
    const std::string recovered = engine::PairWriter(folder).Recover({std::string(StatsHistory::kFileName)});
    if (!recovered.empty()) engine::Debug::Log("history: " + recovered);
    const std::string path = FilePath(folder);
    engine::FileSystem::ReadResult r = engine::FileSystem::Read(path, kMaxFileBytes);
    using S = engine::FileSystem::ReadResult::Status;
    switch (r.status) {
        case S::Missing: engine::Debug::Log("history: no " + path + "; starting an empty history"); return;
        case S::NotAFile:
        case S::Failed:
            // Not damaged, only out of reach now: writing over it would lose it.
            engine::Debug::Log("history: " + r.error + "; an empty history is kept for this run and not written");
            writable_ = false;
            return;
        case S::TooLarge:
        case S::Read: break;
    }
    std::string why = r.error;
    if (r.ok()) {
        try {
            history_ = StatsHistory::FromJson(r.bytes, pointsPerSeries);
            fresh_ = history_.empty();
            lastWritten_ = r.bytes;
            return;
        } catch (const std::exception& e) {
            why = path + ": " + e.what();
        }
    }
    std::string error;
    const std::string aside = engine::FileSystem::KeepAside(path, &error);
    engine::Debug::Log("history: damaged (" + why + "); starting an empty history; " +
                       (aside.empty() ? "the file could not be kept: " + error : "kept as " + aside));
    if (aside.empty()) writable_ = false;
}

void StatsManager::Start() {
    Sample();
    StartCoroutine(SampleLoop());
}

engine::Routine StatsManager::SampleLoop() {
    for (;;) {
        co_await engine::WaitForSeconds{samplePeriodSeconds};
        Sample();
    }
}

void StatsManager::UpdateShares() {
    double connections = 0, rent = 0;
    if (lineManager) {
        for (LineCollection* lc : lineManager->lineCollections) {
            if (!lc || !lc->priceData || !lc->lineData) continue;
            const auto& table = lc->priceData->ConnectTimeMoney();
            for (size_t s = 0; s < table.size(); ++s)
                if (lc->Connected(static_cast<int>(s)))
                    connections += ToDouble(lc->priceData->ConnectIncomeAmount(table[s]));
        }
    }
    if (history_.rentBase < 0) {
        // A game older than its history: the facilities are what the save tells of the rent.
        if (rentManager) {
            auto& cumulated = rentManager->CumulatedFacilityTimeMoney();
            for (size_t i = 0; i < cumulated.size() && i < rentManager->facilityDatas.size(); ++i)
                rent += static_cast<double>(cumulated[i]) * (rentManager->facilityDatas[i].isTMLargeUnit ? 1e16 : 1.0);
        }
        history_.rentBase = rent;
    }
    rent = history_.rentBase;
    rentShare_ = rent + connections > 0 ? std::clamp(rent / (rent + connections), 0.0, 1.0) : 0.0;
    sharesKnown_ = true;
}

double StatsManager::BankInterest() const {
    double sum = 0;
    if (bankManager)
        for (int i = 0; i < BankManager::kProducts; ++i) sum += static_cast<double>(bankManager->AddedMoney(i));
    if (bankSpecialManager)
        for (int i = 0; i < BankSpecialManager::kProducts; ++i)
            sum += ToDouble({bankSpecialManager->AddedMoneyLow(i), bankSpecialManager->AddedMoneyHigh(i)});
    return sum;
}

void StatsManager::Sample() {
    const double t = PlaySeconds();
    if (!history_.money.empty() && t < history_.money.back().t) {
        // The play time went back (an older save loaded, a reset): so does the history.
        history_.Rewind(t);
        sharesKnown_ = false;
        bankInterest_ = -1;
    }
    UpdateShares();
    // Interest grows inside the accounts; what it grew by since the last sample is the bank's
    // income (taking money out empties the interest, which is no income).
    const double interest = BankInterest();
    if (bankInterest_ >= 0 && interest > bankInterest_)
        history_.totals[static_cast<size_t>(IncomeSource::Bank)] += interest - bankInterest_;
    bankInterest_ = interest;

    MyAsset* asset = myAsset ? myAsset : MyAsset::instance;
    if (asset) {
        history_.money.Add(t, ToDouble(asset->Money()));
        history_.passengers.Add(t, ToDouble({asset->PassengersLow(), asset->PassengersHigh()}));
    }
    TimeMoneyManager* tm = timeMoneyManager;
    if (tm && asset) {
        try {
            history_.income.Add(t, ToDouble(tm->finalTimeMoney()));
        } catch (const OverflowException&) {
            // The income text shows nothing either; the chart skips the point.
        }
    }
    for (int i = 0; i < kIncomeSources; ++i)
        history_.sources[static_cast<size_t>(i)].Add(t, history_.totals[static_cast<size_t>(i)]);
    if (lineManager) {
        for (size_t i = 0; i < lineManager->lineCollections.size() && i < StatsHistory::kLines; ++i) {
            LineCollection* lc = lineManager->lineCollections[i];
            if (!lc || !lc->isExpanded() || history_.lineOpened.count(static_cast<int>(i))) continue;
            // A line already open when the history began (a game from before it) has no known hour.
            const bool before = fresh_ && t > 120;
            history_.lineOpened[static_cast<int>(i)] = before ? -1 : t / 3600.0;
        }
    }
    fresh_ = false;
    if (onSample) onSample();
}

bool StatsManager::SaveHistory(bool atEnd) {
    if (!atEnd) pairSaved_ = true;
    const std::string folder = FolderPath();
    if (folder.empty() || !writable_ || !pairSaved_) return false;
    const double t = PlaySeconds();
    if (!atEnd && lastWriteAt_ >= 0 && t >= lastWriteAt_ && t - lastWriteAt_ < writePeriodSeconds) return true;
    lastWriteAt_ = t;
    std::string bytes = history_.ToJson();
    if (bytes == lastWritten_) return true;
    const std::string error =
        engine::PairWriter(folder).Write({{std::string(StatsHistory::kFileName), bytes}}, nullptr, true);
    if (!error.empty()) {
        engine::Debug::Log("history not saved: " + error);
        return false;
    }
    lastWritten_ = std::move(bytes);
    return true;
}

void StatsManager::Credit(IncomeSource source, const LargeVariable& amount) {
    if (!instance) return;
    instance->history_.totals[static_cast<size_t>(source)] += ToDouble(amount);
}

void StatsManager::CreditTimeIncome(const LargeVariable& paid, std::uint64_t cardFactor) {
    StatsManager* m = instance;
    if (!m) return;
    if (!m->sharesKnown_) m->UpdateShares();
    const double all = ToDouble(paid);
    const double cards = cardFactor > 1 ? all * (1.0 - 1.0 / static_cast<double>(cardFactor)) : 0.0;
    const double rest = all - cards;
    auto& tot = m->history_.totals;
    tot[static_cast<size_t>(IncomeSource::Cards)] += cards;
    tot[static_cast<size_t>(IncomeSource::Rent)] += rest * m->rentShare_;
    tot[static_cast<size_t>(IncomeSource::Connections)] += rest * (1.0 - m->rentShare_);
}

void StatsManager::NoteAway(std::int64_t seconds, const LargeVariable& paid) {
    StatsManager* m = instance;
    if (!m) return;
    CreditTimeIncome(paid, m->timeMoneyManager ? m->timeMoneyManager->CardFactor() : 1);
    m->history_.NoteAway({m->PlaySeconds(), static_cast<double>(seconds), ToDouble(paid)});
}

void StatsManager::NoteRentIncome(const LargeVariable& added) {
    StatsManager* m = instance;
    if (!m) return;
    m->history_.rentBase = std::max(0.0, m->history_.rentBase) + ToDouble(added);
    m->sharesKnown_ = false;
}

void StatsManager::DropSpare(const std::string& folder) {
    ::unlink((folder + "/" + engine::PairWriter::SpareName(StatsHistory::kFileName)).c_str());
}

void StatsManager::Register(engine::Registry& reg, int index) { METRO_METHOD(reg, "StatsManager", index, Sample); }
