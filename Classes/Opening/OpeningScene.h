#pragma once
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

class AdsManager;
class SmartButton;
namespace engine {
class Button;
class Label;
class TextField;
}  // namespace engine

/// The first-run screen. It starts with the language panel (three language buttons); the
/// chosen language is saved and its document loaded, then the form follows: a name field,
/// the two gender buttons and the confirm button. Confirming with a name and a gender
/// records the first play, puts the cast roster on the route of that gender and goes to
/// the main scene; otherwise a warning says what is missing. Main thread only.
class OpeningScene : public engine::Layer {
public:
    /// Characters the name field takes at most.
    static constexpr int kNameMaxLength = 8;

    /// A plain scene holding one OpeningScene layer; nullptr when the set-up fails.
    static std::shared_ptr<engine::Scene> scene();
    /// The layer alone, set up; nullptr when the set-up fails.
    static std::shared_ptr<OpeningScene> create();

    /// Set-up: takes the ads coordinator, builds the language panel, schedules the tick.
    bool init() override;
    /// The per-frame tick: drives the ads coordinator.
    void update(float dt) override;

    /// Language button `k` (0: Japanese, 1: simplified Chinese, 2: traditional Chinese):
    /// saves "SelectLanguage", reloads the language document and replaces the panel by the form.
    void languageBtnCallback(engine::Button* sender, int k);
    /// Gender button `g` (0: female "F", 1: male "M"): chooses it and shows which is chosen.
    void genderCallback(engine::Button* sender, int g);
    /// The confirm button: saves the first run and goes on, or shows a warning.
    void confirmBtnCallback(engine::Button* sender);

    /// The chosen gender ("" until one is chosen, else "F" or "M").
    const std::string& gender() const { return gender_; }

private:
    void setupLanguagePanel();
    void setupOpeningForm();

    AdsManager* ads_ = nullptr;
    std::string gender_;
    std::string name_;
    // Owned as children of this layer (the panel, the form) or of the form (the rest).
    engine::Node* languagePanel_ = nullptr;
    engine::Node* form_ = nullptr;
    engine::TextField* nameField_ = nullptr;
    SmartButton* femaleButton_ = nullptr;
    SmartButton* maleButton_ = nullptr;
    engine::Label* warning_ = nullptr;
};
