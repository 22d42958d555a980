// Engine benchmarks: the key-value store, CJK label layout and a full headless frame beside a
// bare SDL program drawing the same screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/FontCache.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace {

// Points the engine at a fresh temporary folder, so that benchmarks do not touch real data or see
// each other's. The folders are set before the store is reset, and each benchmark calls this
// before it asks for the shared store. Log echo is off to keep the benchmark output readable.
void useTemporaryStore() {
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(vntest::makeTempDir());
    engine::FileSystem::setResourceRoot(VN_RESOURCE_DIR);
    engine::KeyValueStore::resetForTests();
}

void BM_StoreRead(benchmark::State& state) {
    useTemporaryStore();
    auto& store = engine::KeyValueStore::shared();
    for (int i = 0; i < 500; ++i) store.setString("answered_M_" + std::to_string(i), "value " + std::to_string(i));
    if (!store.flush()) state.SkipWithError("the store did not flush");
    const std::string key = "answered_M_250";
    for (auto _ : state) benchmark::DoNotOptimize(store.getString(key));
}
BENCHMARK(BM_StoreRead);

void BM_StoreWriteAndFlush(benchmark::State& state) {
    useTemporaryStore();
    auto& store = engine::KeyValueStore::shared();
    int n = 0;
    for (auto _ : state) {
        // The counter makes every value differ from the last, so each flush has a real change to
        // write.
        store.setString("lastVideoTime", std::to_string(++n));
        benchmark::DoNotOptimize(store.flush());
    }
}
// Disk times vary, so the benchmark runs five times and reports only the aggregates, such as mean
// and median.
BENCHMARK(BM_StoreWriteAndFlush)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CjkLabelLayoutThreeLines(benchmark::State& state) {
    useTemporaryStore();
    // Two different texts of three lines each in a 340-point box, so every set lays out anew.
    const std::string texts[2] = {"今日はいい天気ですね。散歩に行きませんか？駅前のカフェで待ってるね",
                                  "你好，我们明天一起去看电影吧，好不好？我在电影院门口等你哦，别迟到"};
    auto label = engine::Label::createWithTTF(texts[0], "fonts/HiraPro W3.otf", 27, engine::Size(340, 1000));
    int i = 0;
    for (auto _ : state) {
        // The index runs 1, 0, 1, 0 and so on. The first pass already differs from the text the
        // label was created with.
        label->setString(texts[++i & 1]);
        // Asking for the line count puts the layout itself inside the timed loop and not just the
        // text change.
        benchmark::DoNotOptimize(label->lineCount());
    }
    state.counters["lines"] = label->lineCount();
}
BENCHMARK(BM_CjkLabelLayoutThreeLines);

// Icons as the art has them: an opaque disc with a soft edge in a transparent square.
SDL_Surface* makeIconSurface() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f, d = dx * dx + dy * dy;
            const Uint8 alpha = d < 30 * 30 ? 255 : d < 32 * 32 ? 128 : 0;
            static_cast<Uint32*>(icon->pixels)[y * (icon->pitch / 4) + x] = SDL_MapRGBA(icon->format, 200, 80, 120, alpha);
        }
    return icon;
}
// moving:1 has every tenth icon gliding, so every frame is drawn; moving:0 is the same screen
// standing still, where a frame is only the tick (nothing changed, nothing drawn).
void BM_HeadlessFrame200Sprites50Labels(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    useTemporaryStore();
    engine::Director& director = engine::Director::instance();
    director.resetForTests();
    director.useOffscreenView(640, 960);
    director.view()->setDesignResolution({640, 960}, engine::ResolutionPolicy::FixedWidth);
    engine::Random::seed(7);
    auto scene = engine::Scene::create();
    // A full-screen background, then icons and text as a list screen has them.
    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(bg, nullptr, SDL_MapRGBA(bg->format, 240, 235, 230, 255));
    auto background = engine::Sprite::createWithTexture(engine::Texture::fromSurface("bg", bg), "bg");
    background->setPosition(320, 480);
    scene->addChild(background);
    SDL_Surface* icon = makeIconSurface();
    auto iconTexture = engine::Texture::fromSurface("icon", icon);
    for (int i = 1; i < 200; ++i) {
        auto sprite = engine::Sprite::createWithTexture(iconTexture, "icon");
        sprite->setPosition(float(engine::Random::intInRange(0, 640)), float(engine::Random::intInRange(0, 960)));
        if (moving && i % 10 == 0) sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                             engine::MoveBy::create(1.0f, {20, 0}), engine::MoveBy::create(1.0f, {-20, 0}))));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto label = engine::Label::createWithTTF(i % 2 ? "今日はいい天気ですね" : "你好，明天见", "fonts/HiraPro W3.otf", 24);
        label->setPosition(float(engine::Random::intInRange(80, 560)), float(i * 19 + 10));
        label->setColor({51, 51, 51});
        scene->addChild(label);
    }
    director.runWithScene(scene);
    director.step(0.0f);  // first frame draws the glyphs once
    const uint64_t presentedBefore = director.framesPresented();
    for (auto _ : state) director.step(1.0f / 60.0f);
    state.counters["draws"] = director.lastDrawCalls();
    state.counters["presented"] = benchmark::Counter(static_cast<double>(director.framesPresented() - presentedBefore),
                                                     benchmark::Counter::kAvgIterations);
    director.resetForTests();
}
BENCHMARK(BM_HeadlessFrame200Sprites50Labels)->ArgName("moving")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same screen drawn by a bare SDL program: the software renderer on a 640 x 960 surface,
// the background, the icons and the labels' line pictures copied every frame, nothing else.
// The yardstick for the moving:1 frame above.
void BM_BareSdlFrame200Sprites50Labels(benchmark::State& state) {
    useTemporaryStore();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    engine::Random::seed(7);
    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(bg, nullptr, SDL_MapRGBA(bg->format, 240, 235, 230, 255));
    SDL_Texture* background = SDL_CreateTextureFromSurface(sdl, bg);
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_Surface* icon = makeIconSurface();
    SDL_Texture* iconTexture = SDL_CreateTextureFromSurface(sdl, icon);
    SDL_SetTextureBlendMode(iconTexture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> icons;
    for (int i = 1; i < 200; ++i)
        icons.push_back({engine::Random::intInRange(0, 640) - 32, 960 - engine::Random::intInRange(0, 960) - 32, 64, 64});
    // The labels' pictures as the engine makes them (one line each, in the text colour).
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> lines;
    TTF_Font* font = engine::FontCache::shared().font("fonts/HiraPro W3.otf", 24);
    for (int i = 0; i < 50; ++i) {
        SDL_Surface* picture = TTF_RenderUTF8_Blended(font, i % 2 ? "今日はいい天気ですね" : "你好，明天见", {51, 51, 51, 255});
        const int x = engine::Random::intInRange(80, 560);
        lines.push_back({SDL_CreateTextureFromSurface(sdl, picture),
                         {x - picture->w / 2, 960 - (i * 19 + 10) - picture->h / 2, picture->w, picture->h}});
        SDL_FreeSurface(picture);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, background, nullptr, nullptr);
        for (const SDL_Rect& at : icons) SDL_RenderCopy(sdl, iconTexture, nullptr, &at);
        for (const auto& [texture, at] : lines) SDL_RenderCopy(sdl, texture, nullptr, &at);
        SDL_RenderFlush(sdl);
    }
    for (auto& line : lines) SDL_DestroyTexture(line.first);
    SDL_DestroyTexture(iconTexture);
    SDL_DestroyTexture(background);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(bg);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BareSdlFrame200Sprites50Labels)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to the program's main function, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
