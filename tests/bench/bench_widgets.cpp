// Frame cost of the widget-heavy screens: a long list of labelled long-press rows being
// dragged (touch dispatch through the row to the scroll view, clipping, drawing).
#include <benchmark/benchmark.h>

#include <string>

#include "GameEngine/SmartButton.h"
#include "PngFiles.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/ui/ScrollView.h"

namespace {

// The row image, or "" when it could not be written.
std::string makeRowImage() {
    const std::string path = "/tmp/bench_widgets_row.png";
    return vntest::writeSolidPng(path, 600, 80, 235, 235, 240) ? path : std::string();
}

// A 640 x 800 list of `rows` rows, each a long-press button with a label, dragged up and
// down by one finger that went down on a row; one frame (dispatch, update, draw) per step.
void BM_DragListFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setResourceRoot(VN_RESOURCE_DIR);
    auto& director = engine::Director::instance();
    director.resetForTests();
    director.useOffscreenView(640, 960);
    director.view()->setDesignResolution({640, 960}, engine::ResolutionPolicy::FixedWidth);
    auto scene = engine::Scene::create();
    const int rows = static_cast<int>(state.range(0));
    const std::string image = makeRowImage();
    if (image.empty()) {
        state.SkipWithError("could not write the row image");
        return;
    }
    auto list = engine::ScrollView::create();
    list->setContentSize({640, 800});
    list->setPosition(0, 80);
    list->setInnerContainerSize({640, rows * 90.0f});
    for (int i = 0; i < rows; ++i) {
        auto row = SmartButton::create(image, image, "");
        row->setPosition(320, rows * 90.0f - 45 - 90 * i);
        auto label = engine::Label::createWithTTF("Row " + std::to_string(i), "fonts/HiraPro W3.otf", 28);
        label->setPosition(300, 40);
        row->addChild(label);
        list->addChild(row);
    }
    scene->addChild(list);
    director.runWithScene(scene);
    director.step(0.0f);

    director.touchBegan(0, {320, 500});
    float y = 500;
    float direction = 4;
    for (auto _ : state) {
        y += direction;
        if (y > 860 || y < 140) direction = -direction;
        director.touchMoved(0, {320, y});
        director.step(1.0f / 60.0f);
    }
    director.touchEnded(0, {320, y});
    director.resetForTests();
    state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_DragListFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
