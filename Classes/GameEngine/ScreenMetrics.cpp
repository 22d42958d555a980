#include "GameEngine/ScreenMetrics.h"

#include "engine/Director.h"
#include "engine/View.h"

ScreenMetrics ScreenMetrics::of(const engine::Director& director) {
    ScreenMetrics metrics;
    const engine::View* view = director.view();
    metrics.designSize = view ? view->designResolution() : engine::Size(640, 960);
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    metrics.center = origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    metrics.size = origin + visible.asVec2();
    metrics.frameSize = director.frameSize();
    return metrics;
}

ScreenMetrics ScreenMetrics::current() { return of(engine::Director::instance()); }
