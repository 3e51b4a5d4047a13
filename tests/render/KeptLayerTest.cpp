#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/sdl/SceneRenderer.h"
#include "support/EngineFixture.h"

namespace {

// One renderer keeping a picture of what stays still, one drawing everything every frame, on
// SDL's software renderer: both must give the same pixels while a row of cards scrolls through a
// clip under a see-through shade, cards entering and leaving it.
class KeptLayerTest : public EngineFixture {
protected:
    struct Output {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<sdlfront::SceneRenderer> scene;
    };
    void SetUp() override {
        EngineFixture::SetUp();
        for (Output* out : {&kept, &direct}) {
            out->surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
            out->sdl = SDL_CreateSoftwareRenderer(out->surface);
            ASSERT_NE(out->sdl, nullptr) << SDL_GetError();
            out->scene = std::make_unique<sdlfront::SceneRenderer>(out->sdl, METRO_SOURCE_DATA_DIR);
            out->scene->SetOutputSize(1280, 720);
        }
        direct.scene->SetKeepLayer(false);

        engine::GameObject* canvas = Root().AddChild("Canvas");
        canvas->rect.anchorMin = canvas->rect.anchorMax = canvas->rect.pivot = {0, 0};
        canvas->rect.sizeDelta = {1280, 720};
        engine::GameObject* back = canvas->AddChild("Back");
        Stretch(*back);
        Fill(*back, {0.2f, 0.3f, 0.4f, 1});
        engine::GameObject* view = canvas->AddChild("View");
        view->rect.sizeDelta = {600, 300};
        view->AddComponent<engine::ScrollRect>();
        Fill(*view, {0.9f, 0.9f, 0.85f, 1}, 12);
        content = view->AddChild("Content");
        content->rect.sizeDelta = {2400, 300};
        for (int i = 0; i < 16; ++i) {
            engine::GameObject* card = content->AddChild("Card");
            card->rect.anchoredPosition = {-1125.0f + 150 * i, 0};
            card->rect.sizeDelta = {120, 200};
            Fill(*card, {0.1f * (i % 10), 0.5f, 0.9f - 0.05f * i, 1}, 16);
        }
        engine::GameObject* shade = canvas->AddChild("Shade");
        Stretch(*shade);
        Fill(*shade, {0, 0, 0, 0.4f});
        engine::GameObject* label = canvas->AddChild("Label");
        label->rect.anchoredPosition = {0, 250};
        label->rect.sizeDelta = {600, 60};
        label->AddComponent<engine::Text>()->text = "노선도";
    }
    void TearDown() override {
        for (Output* out : {&kept, &direct}) {
            out->scene.reset();
            if (out->sdl) SDL_DestroyRenderer(out->sdl);
            if (out->surface) SDL_FreeSurface(out->surface);
        }
        EngineFixture::TearDown();
    }
    static void Stretch(engine::GameObject& o) {
        o.rect.anchorMin = {0, 0};
        o.rect.anchorMax = {1, 1};
        o.rect.sizeDelta = {0, 0};
    }
    static void Fill(engine::GameObject& o, engine::Color c, float corner = 0) {
        auto* img = o.AddComponent<engine::Image>();
        img->color = c;
        img->cornerRadius = corner;
    }
    // Draws the frame with both renderers; the number of pixels they disagree on.
    long Differ() {
        std::vector<Uint32> a(1280 * 720), b(1280 * 720);
        kept.scene->Draw();
        direct.scene->Draw();
        SDL_RenderReadPixels(kept.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, a.data(), 1280 * 4);
        SDL_RenderReadPixels(direct.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), 1280 * 4);
        long n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
    Output kept, direct;
    engine::GameObject* content = nullptr;
};

TEST_F(KeptLayerTest, ScrollingCardsThroughAClipDrawTheSamePixelsAndKeepTheWholeLayer) {
    for (int f = 0; f < 10; ++f) ASSERT_EQ(Differ(), 0) << "still frame " << f;
    // The whole scene stood still long enough to be kept: the back, the view, five cards, the
    // shade and the label.
    ASSERT_GE(kept.scene->keptItems(), 7u);
    for (int f = 0; f < 60; ++f) {
        content->rect.anchoredPosition.x += f < 30 ? 7.0f : -11.0f;  // cards enter and leave the view
        ASSERT_EQ(Differ(), 0) << "scrolled frame " << f;
        // Only the view's rectangle is drawn anew; a card coming into the clip does not count
        // every item after it as changed and send them all to be drawn directly.
        if (f >= 4) {
            EXPECT_GE(kept.scene->keptItems(), 7u) << "scrolled frame " << f;
        }
    }
}

}  // namespace
