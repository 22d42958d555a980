/*
 * Gathers the PNG captures of the scenario folders and draws them as one sheet of labelled
 * thumbnails. The sorted list that collect() returns is what write() expects: it starts a row
 * whenever the scenario changes, so shots of one scenario must stand together. One pass over the
 * list counts the rows and fixes the sheet's size, a second places names, thumbnails and labels,
 * and the engine's own capture of the drawn scene becomes the file.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

namespace vntest {
namespace {
constexpr int kColumns = 8;
constexpr float kThumbWidth = 160.0f;
constexpr float kThumbHeight = 240.0f;
constexpr float kLabelHeight = 22.0f;
constexpr float kGap = 8.0f;
constexpr float kNameColumn = 110.0f;  // the scenario's name, left of its rows
constexpr const char* kFont = "fonts/HiraPro W3.otf";
}  // namespace

std::vector<ContactSheet::Shot> ContactSheet::collect(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<Shot> shots;
    std::error_code error;
    // With the error code passed in, a folder that does not exist gives an empty loop instead of
    // an exception, and write() then returns false for the empty list.
    for (const auto& scenario : fs::directory_iterator(folder, error)) {
        if (!scenario.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(scenario.path(), error)) {
            if (file.path().extension() != ".png") continue;
            std::string label = file.path().stem().string();
            // "03-main screen" reads as "main screen".
            const size_t dash = label.find('-');
            shots.push_back({scenario.path().filename().string(), label, file.path().string()});
            if (dash != std::string::npos) shots.back().label = label.substr(dash + 1);
        }
    }
    // Sorting by path keeps the number that the label has lost, so "02-" comes before "10-" within
    // a scenario.
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) {
        return a.scenario != b.scenario ? a.scenario < b.scenario : a.path < b.path;
    });
    return shots;
}

bool ContactSheet::write(const std::vector<Shot>& shots, const std::string& outPath) {
    if (shots.empty()) return false;
    // One row per scenario (wrapping after kColumns), its name at the row's start.
    int rows = 0;
    std::string scenario;
    int inRow = 0;
    for (const Shot& shot : shots) {
        // The placing loop below must break rows by this same test, or thumbnails would land
        // outside the computed height. Ten shots of one scenario take two rows, of eight and two.
        if (shot.scenario != scenario || inRow == kColumns) {
            ++rows;
            inRow = 0;
            scenario = shot.scenario;
        }
        ++inRow;
    }
    const float cellW = kThumbWidth + kGap;
    const float cellH = kThumbHeight + kLabelHeight + kGap;
    // Eight cells of 168, the last gap and the name column make 1462 pixels; three rows of 270 and
    // a gap make a height of 818.
    const int width = static_cast<int>(kColumns * cellW + kGap + kNameColumn);
    const int height = static_cast<int>(rows * cellH + kGap);

    engine::Director& director = engine::Director::instance();
    director.resetForTests();
    if (!director.useOffscreenView(width, height)) return false;
    director.view()->setDesignResolution(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                                         engine::ResolutionPolicy::FixedWidth);
    director.setClearColor(engine::Color3(48, 48, 56));
    auto sheet = engine::Scene::create();

    // Starts before the first row because the first shot already steps it to 0.
    int row = -1;
    inRow = 0;
    scenario.clear();
    for (const Shot& shot : shots) {
        if (shot.scenario != scenario || inRow == kColumns) {
            ++row;
            inRow = 0;
            // A row that only continues a scenario leaves the name column blank.
            if (shot.scenario != scenario) {
                auto name = engine::Label::createWithTTF(shot.scenario, kFont, 18.0f, engine::Size(kNameColumn - kGap, 0));
                name->setTextColor(engine::Color3(255, 220, 120));
                name->setAnchor({0.0f, 1.0f});
                name->setPosition(kGap, static_cast<float>(height) - row * cellH - kGap);
                sheet->addChild(name);
            }
            scenario = shot.scenario;
        }
        const float left = kNameColumn + kGap + inRow * cellW;
        // The y axis points up, so rows are counted down from the height: on a sheet 818 high, row
        // 1 has its top at 540.
        const float top = static_cast<float>(height) - row * cellH - kGap;
        // Captures of the same name are rewritten by every run: always decode afresh.
        engine::TextureCache::shared().remove(shot.path);
        auto thumb = engine::Sprite::create(shot.path);
        // A capture that gives no usable image keeps its cell and its label, so the others do not
        // shift.
        if (thumb && thumb->contentSize().width > 0 && thumb->contentSize().height > 0) {
            const engine::Size size = thumb->contentSize();
            // The smaller ratio keeps the proportions inside the 160 x 240 box; a 640 x 960
            // capture is scaled by 0.25 and fills it.
            const float scale = std::min(kThumbWidth / size.width, kThumbHeight / size.height);
            thumb->setScale(scale);
            thumb->setPosition(left + kThumbWidth * 0.5f, top - kThumbHeight * 0.5f);
            sheet->addChild(thumb);
        }
        auto label = engine::Label::createWithTTF(shot.label, kFont, 14.0f,
                                                  engine::Size(kThumbWidth, kLabelHeight));
        label->setTextColor(engine::Color3::white());
        label->setAnchor({0.0f, 1.0f});
        label->setPosition(left, top - kThumbHeight - 2.0f);
        sheet->addChild(label);
        ++inRow;
    }
    director.runWithScene(sheet);
    director.step(1.0f / 60.0f);
    // Scenarios run side by side write the sheet each; each through its own file.
    const std::string partial = outPath + "." + std::to_string(getpid()) + ".partial.png";
    // Returning before the rename leaves an earlier sheet in place when the capture fails.
    if (!engine::ScreenCapture::saveNow(partial)) return false;
    return std::rename(partial.c_str(), outPath.c_str()) == 0;
}

}  // namespace vntest
