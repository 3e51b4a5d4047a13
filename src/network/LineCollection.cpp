#include "network/LineCollection.h"

#include <algorithm>

#include "network/PriceData.h"

namespace {
int CountTrue(const NullableArray<bool>& a) {
    if (!a) return 0;
    int n = 0;
    for (bool b : *a) n += b ? 1 : 0;
    return n;
}
}  // namespace

bool LineCollection::Get(const NullableArray<bool>& array, int index) {
    return array && index >= 0 && static_cast<size_t>(index) < array->size() && (*array)[static_cast<size_t>(index)];
}

bool LineCollection::Set(NullableArray<bool>& array, int index, bool value) {
    if (!array || index < 0 || static_cast<size_t>(index) >= array->size()) return false;
    (*array)[static_cast<size_t>(index)] = value;
    return true;
}

void LineCollection::InitializeData() { lineData = std::make_shared<LineData>(); }

bool LineCollection::isExpanded() const { return GetExpandedAmount() > 0; }

int LineCollection::GetExpandedAmount() const { return lineData ? CountTrue(lineData->sectionExpanded) : 0; }

int LineCollection::GetConnectionAmount() const { return lineData ? CountTrue(lineData->connected) : 0; }

int LineCollection::GetScreendoorAmount() const { return lineData ? CountTrue(lineData->installed) : 0; }

int LineCollection::GetTrainExpandAmount() const {
    if (!lineData || !lineData->trainExpandStatus) return 0;
    const auto& s = *lineData->trainExpandStatus;
    auto at = [&](size_t k) { return k < s.size() ? s[k] : 0; };
    return at(1) + 2 * at(2) + 3 * at(3);
}

namespace {
template <class T>
bool FitArray(NullableArray<T>& array, size_t size) {
    if (array && array->size() >= size) return false;
    if (!array) array = MakeArray<T>(size);
    else array->resize(size, T{});
    return true;
}
}  // namespace

bool LineCollection::FitRecord() {
    if (!lineData || !priceData) return false;
    const auto& sections = priceData->Sections();
    size_t slots = 0;
    for (const Section& sec : sections)
        if (sec.to >= 0) slots = std::max(slots, static_cast<size_t>(sec.to) + 1);
    LineData& d = *lineData;
    bool grown = false;
    grown |= FitArray(d.hasStation, slots);
    for (auto* a : {&d.connected, &d.hasAllStations, &d.installed, &d.sectionExpanded})
        grown |= FitArray(*a, sections.size());
    grown |= FitArray(d.trainExpandStatus, 4);
    CheckHasAllStations();
    return grown;
}

void LineCollection::CheckHasAllStations() {
    if (!lineData || !priceData) return;
    const auto& sections = priceData->Sections();
    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& sec = sections[s];
        // A section whose range is reversed keeps its old flag.
        for (int i = sec.from; i <= sec.to; ++i) {
            if (!HasStation(i)) {
                Set(lineData->hasAllStations, static_cast<int>(s), false);
                break;
            }
            Set(lineData->hasAllStations, static_cast<int>(s), true);
        }
    }
}

bool LineCollection::HasStation(int slot) const { return lineData && Get(lineData->hasStation, slot); }
bool LineCollection::SectionExpanded(int section) const { return lineData && Get(lineData->sectionExpanded, section); }
bool LineCollection::HasAllStations(int section) const { return lineData && Get(lineData->hasAllStations, section); }
bool LineCollection::Connected(int section) const { return lineData && Get(lineData->connected, section); }
bool LineCollection::Installed(int section) const { return lineData && Get(lineData->installed, section); }

int LineCollection::StationSlots() const {
    return lineData && lineData->hasStation ? static_cast<int>(lineData->hasStation->size()) : 0;
}
