/*
 * Compares two language documents member by member and reports where their shapes part. Each pair
 * of members is descended in step, so a path reported for the other document also names the place
 * in the reference. Texts are compared only in the message lists, and there only by the shape
 * parsed from the entry. Every finding is filed under the other document's name.
 */
#include "StructureComparison.h"

#include "Story/StoryEntry.h"

namespace storycheck {
namespace {

using rapidjson::Value;

// Numbers, booleans and nulls share the last name.
std::string kindName(const Value& v) {
    if (v.IsString()) return "a string";
    if (v.IsArray()) return "an array";
    if (v.IsObject()) return "an object";
    return "a non-text value";
}

// The part of an entry that must agree between languages: its marker, and for a mail the
// sender. A question is described by an empty marker.
std::string entryShape(const std::string& raw) {
    const StoryEntry entry = StoryEntry::parse(raw);
    switch (entry.kind) {
        case EntryKind::Question: return "question";
        case EntryKind::AutoAnswer: return "\"auto\"";
        case EntryKind::NoAnswer: return "\"noAnswer\"";
        case EntryKind::Monologue: return "\"logu\"";
        // The sender is part of the shape, so two mails agree only when it matches too.
        case EntryKind::Mail: return "\"mail\" from sender " + entry.senderField();
        // The marker is quoted as parsed, so two entries of this kind agree only with the same
        // marker.
        default: return "marker \"" + entry.marker + "\"";
    }
}

// Matches "M_Q" and "F_Q" but not "M_A" or "M_LOGU".
bool isMessageList(const std::string& member) {
    return member.size() == 3 && member[1] == '_' && member[2] == 'Q';
}

class Comparer {
public:
    // Keeps references only, so both documents and the report must outlive the comparer.
    Comparer(const StoryDocument& reference, const StoryDocument& other, Report& report)
        : reference_(reference), other_(other), report_(report) {}

    void run() {
        const Value& ref = reference_.json;
        const Value& oth = other_.json;
        // This pass finds members the other document lacks and compares the shared ones; the
        // second pass only has to look for extra members.
        for (auto it = ref.MemberBegin(); it != ref.MemberEnd(); ++it) {
            std::string name(it->name.GetString(), it->name.GetStringLength());
            auto found = oth.FindMember(it->name);
            if (found == oth.MemberEnd()) {
                fault(name, "missing member (present in " + reference_.file + ")");
                continue;
            }
            compare(it->value, found->value, name, isMessageList(name), 0);
        }
        for (auto it = oth.MemberBegin(); it != oth.MemberEnd(); ++it) {
            if (!ref.HasMember(it->name)) {
                fault(std::string(it->name.GetString(), it->name.GetStringLength()),
                      "member not in " + reference_.file);
            }
        }
    }

private:
    void fault(const std::string& path, const std::string& message) { report_.add(other_.file, path, message); }

    // depth counts the array levels below the member; message list entries sit at depth 2.
    void compare(const Value& ref, const Value& oth, const std::string& path, bool messageList, int depth) {
        if (ref.IsString() && oth.IsString()) {
            // For F_Q[3][7] the member F_Q is depth 0, F_Q[3] is depth 1 and the entry is depth 2.
            // Strings anywhere else may differ freely.
            if (messageList && depth == 2) {
                std::string a = entryShape(std::string(ref.GetString(), ref.GetStringLength()));
                std::string b = entryShape(std::string(oth.GetString(), oth.GetStringLength()));
                if (a != b) fault(path, b + " where " + reference_.file + " has " + a);
            }
            return;
        }
        if (ref.IsArray() && oth.IsArray()) {
            if (ref.Size() != oth.Size()) {
                fault(path, std::to_string(oth.Size()) + " elements where " + reference_.file + " has " +
                                std::to_string(ref.Size()));
                return;  // elements no longer correspond; deeper differences would only echo this one
            }
            for (rapidjson::SizeType i = 0; i < ref.Size(); ++i) {
                compare(ref[i], oth[i], memberPath(path, {i}), messageList, depth + 1);
            }
            return;
        }
        // A string against an array ends here, for example as "a string where localized_ja.json
        // has an array".
        fault(path, kindName(oth) + " where " + reference_.file + " has " + kindName(ref));
    }

    const StoryDocument& reference_;
    const StoryDocument& other_;
    Report& report_;
};

}  // namespace

// Both documents must be usable, since the comparer walks their JSON as objects without checking
// again.
void compareStructure(const StoryDocument& reference, const StoryDocument& other, Report& report) {
    if (!reference.usable || !other.usable) return;
    Comparer(reference, other, report).run();
}

}  // namespace storycheck
