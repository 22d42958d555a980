/*
 * Fills the idle-score constants from XML, starting from zeros on each load so that nothing
 * survives from an earlier one. Shared values are read first, because every item begins with a
 * copy of the shared unlock and price-step arrays and then overrides what its own element gives.
 * Success and failure both pass through mendSleepRatio(), so the ratio can be used as a divisor
 * even when loading failed.
 */
#include "GameEngine/TrillionRes.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/CNumericLocale.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {
constexpr int64_t kSecondsPerHour = 3600;

// Parsing stops at the first character that is not part of the number, so readArray() can pass the
// rest of a list without cutting out the piece.
void readNumber(const char* text, int& out) { out = static_cast<int>(std::strtol(text, nullptr, 10)); }
void readNumber(const char* text, int64_t& out) { out = std::strtoll(text, nullptr, 10); }
void readNumber(const char* text, float& out) {
    // strtof() follows the locale's decimal point; where that is a comma, "1.5" would read as 1.
    const engine::CNumericLocale numbers;
    out = std::strtof(text, nullptr);
}

// Fills as many places as the text has comma-separated pieces; the rest keep their value.
template <typename T, size_t N>
void readArray(const tinyxml2::XMLElement* parent, const char* name, std::array<T, N>& out) {
    const tinyxml2::XMLElement* element = parent->FirstChildElement(name);
    const char* text = element ? element->GetText() : nullptr;
    if (!text) return;
    // An empty piece counts as a place and reads as 0: "5,,7" gives 5, 0, 7, while "5,7" leaves
    // the third place untouched. Pieces beyond N are ignored.
    for (size_t i = 0; i < N && text; ++i) {
        readNumber(text, out[i]);
        text = std::strchr(text, ',');
        if (text) ++text;
    }
}

// Returns false and leaves `out` alone when the element is missing or has no text, so defaults set
// beforehand survive.
template <typename T>
bool readValue(const tinyxml2::XMLElement* parent, const char* name, T& out) {
    const tinyxml2::XMLElement* element = parent->FirstChildElement(name);
    const char* text = element ? element->GetText() : nullptr;
    if (!text) return false;
    readNumber(text, out);
    return true;
}

int64_t hoursToSeconds(int64_t hours) {
    // Hours beyond what seconds can hold are as good as forever.
    constexpr int64_t kLimit = INT64_MAX / kSecondsPerHour;
    if (hours > kLimit) return INT64_MAX;
    // Not INT64_MIN, because Trillion negates the first-hours value and INT64_MIN has no positive
    // counterpart.
    if (hours < -kLimit) return -INT64_MAX;
    return hours * kSecondsPerHour;
}
}  // namespace

bool TrillionRes::loadXML(const std::string& file) {
    std::string text;
    if (!engine::FileSystem::readFile(file, text)) {
        *this = TrillionRes();
        engine::Log::write("TrillionRes loadXML error!");
        mendSleepRatio();
        return false;
    }
    return loadText(text);
}

void TrillionRes::mendSleepRatio() {
    // Away time beyond the first hours is divided by the ratio; 0 would divide by zero.
    if (sleepRatio != 0) return;
    engine::Log::write("TrillionRes: SleepRatio is 0, away time counts in full.");
    sleepRatio = 1;
}

bool TrillionRes::loadText(const std::string& xml) {
    *this = TrillionRes();
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = nullptr;
    // The text must parse and have a top-level element named "data"; anything else counts as a
    // failed load.
    if (document.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS) root = document.FirstChildElement("data");
    if (!root) {
        engine::Log::write("TrillionRes loadXML error!");
        mendSleepRatio();
        return false;
    }

    readArray(root, "ItemUpgradeBonus", itemUpgradeBonus);
    readArray(root, "ItemUpgradeUnlockLevel", itemUpgradeUnlockLevel);
    readArray(root, "IncCostLevel", incCostLevel);
    readArray(root, "IncCostRatio", incCostRatio);
    readArray(root, "TapScore", tapScore);
    readArray(root, "TapCost", tapCost);
    readArray(root, "TapUpgradeUnlockCount", tapUpgradeUnlockCount);
    readArray(root, "TapProduceAmount", tapProduceAmount);
    readValue(root, "BaseProduceAmount", baseProduceAmount);
    int64_t hours = 0;
    // Converted only when given. Without "MaxSleepHour" the cap stays 0, and no away time is
    // credited.
    if (readValue(root, "MaxSleepHour", hours)) maxSleepSeconds = hoursToSeconds(hours);
    hours = 0;
    if (readValue(root, "SleepFirstHour", hours)) sleepFirstSeconds = hoursToSeconds(hours);
    readValue(root, "SleepRatio", sleepRatio);
    // Has to follow the read above, since a missing "SleepRatio" leaves the 0 from the reset.
    mendSleepRatio();
    readValue(root, "FeverSecond", feverSecond);
    readValue(root, "FeverRatio", feverRatio);

    const tinyxml2::XMLElement* itemArray = root->FirstChildElement("ItemArray");
    for (const tinyxml2::XMLElement* element = itemArray ? itemArray->FirstChildElement() : nullptr; element;
         element = element->NextSiblingElement()) {
        TrillionItemInfo info;
        // Defaults for this item. An override replaces only the places it names: shared 10,20,30
        // with an item's own "15" gives 15,20,30.
        info.itemUpgradeUnlockLevel = itemUpgradeUnlockLevel;
        info.incCostLevel = incCostLevel;
        info.incCostRatio = incCostRatio;
        readValue(element, "Id", info.id);
        // Keeps the index Id - 1 inside the array. An element without an Id still has 0 here and
        // is skipped too.
        if (info.id < 1 || info.id > kItemCount) {
            engine::Log::write("TrillionRes error: ID out range!");
            continue;
        }
        readValue(element, "ProduceAmount", info.produceAmount);
        readValue(element, "ProduceAmountLv10Bonus", info.produceAmountLv10Bonus);
        readValue(element, "BaseCost", info.baseCost);
        readArray(element, "ItemUpgradeCost", info.itemUpgradeCost);
        readArray(element, "ItemUpgradeUnlockLevel", info.itemUpgradeUnlockLevel);
        readArray(element, "IncCostLevel", info.incCostLevel);
        readArray(element, "IncCostRatio", info.incCostRatio);
        // The element's presence alone switches custom pricing on, even if it has no text and the
        // costs stay 0.
        if (element->FirstChildElement("CustomIncCost")) {
            info.customPricing = true;
            readArray(element, "CustomIncCost", info.customIncCost);
        }
        // When an Id appears twice, the later element replaces the earlier one completely.
        items[static_cast<size_t>(info.id - 1)] = info;
    }
    return true;
}
