#pragma once
#include <rapidjson/document.h>

#include <string>

#include "GameEngine/PendingNotice.h"
#include "GameEngine/StorageMode.h"

/// The one place the game's progress is read and written. Every value is a text under a
/// text key; typed saves turn values into text (int as decimal, float as %.7g, double as
/// %.16g, bool as "1"/"0") and typed loads parse it back. With the encrypt flag the text
/// is enciphered with the saved-data cipher before it is stored and deciphered when read.
/// Every local save flushes the store at once. Lazily created singleton; main thread.
///
/// Loads never fail outward: a missing key gives the default; a value that does not
/// decipher reads as "" (string), -1 (int), true (bool) or 0 (float, double).
class DataManager {
public:
    static DataManager* getInstance();

    // --- saving -------------------------------------------------------------------------
    void saveData(const std::string& key, const std::string& value, bool encrypt);
    /// A C-string value is saved as text (without this it would silently become a bool).
    void saveData(const std::string& key, const char* value, bool encrypt);
    void saveData(const std::string& key, int value, bool encrypt);
    void saveData(const std::string& key, float value, bool encrypt);
    void saveData(const std::string& key, double value, bool encrypt);
    void saveData(const std::string& key, bool value, bool encrypt);

    /// Sends a save where the storage mode says.
    void saveDataSwitch(const std::string& key, const std::string& value, bool encrypt);
    /// Sets the store's text (enciphered when asked) and flushes. When the flush fails the
    /// value stays in memory (loads see it, the next save retries it), the failure is logged
    /// and a notice that saving stopped working is raised: shown once a session, as soon as
    /// something that can show it asks.
    void saveDataLocal(const std::string& key, const std::string& value, bool encrypt);
    /// Adds or replaces the key in the cloud document and pushes the whole document.
    void saveDataCloud(const std::string& key, const std::string& value);
    /// Drops the save.
    void saveDataDatabase(const std::string& key, const std::string& value);

    /// Used by SavedAction: the saves until the matching endAction() are committed together.
    void beginAction();
    /// Commits the action's saves when it is the outermost one; a failure raises the notice.
    void endAction();

    /// Shows the save-failure notice over the running scene when saving failed and it was not
    /// shown yet (the first-run scene asks every frame; cheap when nothing is due).
    void showPendingNotice();
    /// Hands the save-failure notice over, once, to what shows the game's notices (the game
    /// session asks every tick); false when none is due.
    bool takePendingNotice(std::string& message, std::string& title) {
        return saveFailureNotice_.take(message, title);
    }
    const PendingNotice& saveFailureNotice() const { return saveFailureNotice_; }

    // --- loading ------------------------------------------------------------------------
    std::string loadData(const std::string& key, const std::string& defaultValue, bool encrypt);
    /// A C-string default gives a string load (without this it would silently be a bool).
    std::string loadData(const std::string& key, const char* defaultValue, bool encrypt);
    /// -1 when the text is not a decimal integer or lies outside the 32-bit range.
    int loadData(const std::string& key, int defaultValue, bool encrypt);
    float loadData(const std::string& key, float defaultValue, bool encrypt);
    double loadData(const std::string& key, double defaultValue, bool encrypt);
    /// True for any text that reads as a non-zero integer, and for text that is no number.
    bool loadData(const std::string& key, bool defaultValue, bool encrypt);

    /// The local load in Local mode; the default text in every other mode.
    std::string loadDataSwitch(const std::string& key, const std::string& defaultText, bool encrypt);
    /// The stored text (deciphered when asked); a missing key, or a stored text equal to the
    /// default, gives the default unchanged.
    std::string loadDataLocal(const std::string& key, const std::string& defaultText, bool encrypt);
    /// Always an empty string: loads never read the cloud document.
    std::string loadDataCloud(const std::string& key, const std::string& defaultText);
    std::string loadDataDatabase(const std::string& key, const std::string& defaultText);

    // --- mode and cloud -----------------------------------------------------------------
    StorageMode getStorageMode() const { return mode_; }
    void setStorageMode(StorageMode mode);
    /// Outcome of a cloud save, reported by the game controller.
    void onSaveGameData(bool success);
    /// Cloud data delivered by the services kit: replaces the cloud document when it parses.
    void onLoadGameData(const std::string& data);
    /// The cloud document (tests and diagnostics).
    const rapidjson::Document& cloudDocument() const { return cloudDocument_; }

    /// Destroys the singleton so the next getInstance() builds a fresh one (tests).
    static void resetForTests();

private:
    DataManager();

    StorageMode mode_ = StorageMode::Local;
    rapidjson::Document cloudDocument_;
    void saveFailed();

    // Tells the player once a session that saving stopped working.
    PendingNotice saveFailureNotice_{"TEXT_SAVE_FAILED_TITLE", "TEXT_SAVE_FAILED_MSG"};
};
