/*
 * Runs the checks over a set of language documents and gathers what they find in one report. Both
 * entry points parse their input into StoryDocument objects, one from text and one from files, and
 * hand them to checkAll with the report that already holds the parsing faults. checkAll first
 * examines each document alone, then compares the others with the first usable one.
 */
#include "StoryCheck.h"

#include <memory>

#include "ChoiceBalance.h"
#include "EngineLookupCheck.h"
#include "LanguageShape.h"
#include "NameLengthWords.h"
#include "ScriptRules.h"
#include "TimeOfDayWords.h"
#include "StoryDocument.h"
#include "StructureComparison.h"

namespace storycheck {
namespace {

Report checkAll(std::vector<std::unique_ptr<StoryDocument>>& documents, Report report) {
    const StoryDocument* reference = nullptr;
    for (const auto& document : documents) {
        // Counted anew for each document, so faults found in an earlier one do not suppress the
        // lookups of this one.
        const size_t before = report.diagnostics().size();
        checkDocument(*document, report);
        // The game's own lookups are walked only over a well-formed document; on a broken
        // one they would repeat the faults already reported.
        if (report.diagnostics().size() == before) checkEngineLookups(*document, document->text, report);
        checkChoiceBalance(*document, report);
        checkTimeOfDayWords(*document, report);
        checkNameLengthWords(*document, report);
        if (reference == nullptr && document->usable) reference = document.get();
    }
    // Without a usable document there is nothing to compare with, and the report holds the
    // single-document results alone.
    if (reference == nullptr) return report;
    // The reference depends on the order of the input. Given an unusable first document and two
    // usable ones, the second is compared with the first and the third.
    for (const auto& document : documents) {
        if (document.get() == reference) continue;
        compareStructure(*reference, *document, report);
        compareLanguageShape(*reference, *document, report);
    }
    return report;
}

}  // namespace

Report checkDocuments(const std::vector<DocumentText>& texts) {
    Report report;
    std::vector<std::unique_ptr<StoryDocument>> documents;
    for (const DocumentText& t : texts) {
        documents.push_back(std::make_unique<StoryDocument>());
        documents.back()->english = t.english;
        parseDocument(t.file, t.text, *documents.back(), report);
    }
    return checkAll(documents, std::move(report));
}

Report checkFiles(const std::vector<std::string>& paths) {
    Report report;
    std::vector<std::unique_ptr<StoryDocument>> documents;
    for (const std::string& path : paths) {
        documents.push_back(std::make_unique<StoryDocument>());
        loadDocument(path, *documents.back(), report);
    }
    return checkAll(documents, std::move(report));
}

}  // namespace storycheck
