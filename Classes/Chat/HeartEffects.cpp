/*
 * Supplies the affection gauge's look for a level and plays two short heart animations. Both
 * animations work alike: a new sprite runs three numbered pictures, fades out and takes itself off
 * its parent, so callers keep no handle and nothing is stored between calls. Without a parent
 * neither does anything.
 */
#include "Chat/HeartEffects.h"

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Node.h"

std::string HeartEffects::gaugeImage(int motion) {
    return motion >= 50 ? "TL/heart_EF/tl_hart_max.png" : "TL/heart_EF/tl_hart_M_max.png";
}

engine::Color3 HeartEffects::labelOutline() { return engine::Color3(96, 28, 60); }

engine::Color3 HeartEffects::labelColor(int motion) {
    return motion >= 50 ? engine::Color3::white() : engine::Color3(196, 52, 98);
}

void HeartEffects::headerFlash(engine::Node* parent, engine::Vec2 at, bool plus) {
    if (!parent) return;
    auto flash = engine::Sprite::create("TL/heart_EF/tl_hart_frame.png");
    flash->setPosition(at);
    flash->setOpacity(200);
    flash->setName(plus ? "headerFlashPlus" : "headerFlashMinus");
    auto animation = engine::Animation::create(0.2f, true);
    // The letter is upper case here (tl_hart_P_1.png to tl_hart_P_3.png) but lower case in
    // answerEffect's file names, so the two can't share one.
    for (int frame = 1; frame <= 3; ++frame)
        animation->addFrameFromFile(engine::format("TL/heart_EF/tl_hart_%s_%d.png", plus ? "P" : "M", frame));
    // The order matters: RemoveSelf comes last, since nothing after it would be seen.
    flash->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::FadeOut::create(0.5f),
                                              engine::RemoveSelf::create()));
    parent->addChild(flash);
}

void HeartEffects::answerEffect(engine::Node* parent, engine::Vec2 rightCentre, bool plus, int z) {
    if (!parent) return;
    const char* kind = plus ? "p" : "m";
    auto effect = engine::Sprite::create(engine::format("TL/heart_EF/hart_%s_EF_1.png", kind));
    // Moves the centre left by half the picture's width: 80 wide at x 400 is centred on 360, so
    // its right edge falls on 400.
    effect->setPosition(rightCentre - engine::Vec2(effect->contentSize().width / 2.0f, 0.0f));
    effect->setName(plus ? "answerEffectPlus" : "answerEffectMinus");
    auto animation = engine::Animation::create(0.35f, false);
    for (int frame = 1; frame <= 3; ++frame)
        animation->addFrameFromFile(engine::format("TL/heart_EF/hart_%s_EF_%d.png", kind, frame));
    effect->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::FadeOut::create(0.5f),
                                               engine::RemoveSelf::create()));
    parent->addChild(effect, z);
}
