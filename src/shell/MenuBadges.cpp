#include "shell/MenuBadges.h"

#include "economy/MyAsset.h"
#include "network/ButtonColorManager.h"
#include "network/PurchaseStation.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace {
void KeepLeast(std::optional<LargeVariable>& least, const std::optional<LargeVariable>& v) {
    if (v && (!least || *v < *least)) least = v;
}
}  // namespace

void MenuBadges::Start() { StartCoroutine(Loop()); }

engine::Routine MenuBadges::Loop() {
    while (true) {
        Refresh();
        co_await engine::WaitForSeconds{interval};
    }
}

bool MenuBadges::Shown(Entry e) const {
    auto i = static_cast<size_t>(e);
    return i < badges.size() && badges[i] && badges[i]->activeSelf();
}

void MenuBadges::Recompute() {
    for (auto& n : need_) n.reset();
    for (auto* s : stations)
        if (s) KeepLeast(need_[Stations], s->StationNeed());
    for (auto* l : lines) {
        if (!l) continue;
        KeepLeast(need_[Trains], l->TrainNeed());
        KeepLeast(need_[Bases], l->BaseNeed(false));
        KeepLeast(need_[Bases], l->BaseNeed(true));
        for (int s = 0, n = l->SectionCount(); s < n; ++s) {
            KeepLeast(need_[Tickets], l->SectionNeed(s));
            KeepLeast(need_[Connections], l->ConnectNeed(s));
            KeepLeast(need_[ScreenDoors], l->InstallNeed(s));
        }
    }
    computedAt_ = engine::Time::time();
}

void MenuBadges::Refresh() {
    LargeVariable money = MyAsset::instance ? MyAsset::instance->Money() : LargeVariable::zero;
    if (computedAt_ < 0 || money < lastMoney_ || engine::Time::time() - computedAt_ >= fullLookInterval) Recompute();
    lastMoney_ = money;
    for (size_t i = 0; i < badges.size() && i < kEntries; ++i) {
        bool show = need_[i] && money >= *need_[i];
        if (badges[i] && badges[i]->activeSelf() != show) badges[i]->SetActive(show);
    }
}

void MenuBadges::Register(engine::Registry& reg, int index) {
    METRO_FIELD_LIST(reg, "MenuBadges", index, badges);
    reg.AddHandler("MenuBadges", index, "Refresh", 0, [this](const std::vector<engine::Arg>&) {
        computedAt_ = -1;
        Refresh();
    });
}
