#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

using SceneLayouts = GameFixture;

// Every layout node binds to a registered reference and every control calls a registered
// handler with the right number of arguments; missing art and sounds are caught here too.
TEST_F(SceneLayouts, EveryBindingAndHandlerResolves) {
    for (auto& e : game.layoutErrors()) ADD_FAILURE() << e;
}

// Every scene reference a class publishes is filled by some layout node.
TEST_F(SceneLayouts, EveryPublishedReferenceIsBound) {
    for (auto& [key, field] : engine::Registry::Get().fields()) {
        if (field.list) continue;
        EXPECT_NE(field.object(-1), nullptr) << key << " is not bound by any layout";
    }
}

}  // namespace
