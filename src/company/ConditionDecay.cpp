#include "company/ConditionDecay.h"

#include "network/Line.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"

namespace {
bool Expanded(Line line) {
    LineManager* lm = LineManager::instance;
    auto i = static_cast<size_t>(line);
    return lm && i < lm->lineCollections.size() && lm->lineCollections[i] && lm->lineCollections[i]->isExpanded();
}
}  // namespace

int ConditionDecayTier() {
    if (!Expanded(Line::Line5)) return 0;
    return Expanded(Line::Busan1) ? 2 : 1;
}

int DrawBetween(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }
