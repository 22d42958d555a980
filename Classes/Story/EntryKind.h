#pragma once

/// What one element of a character's message list ("%s_Q") is, decided by the marker
/// before its first bar.
enum class EntryKind {
    Question,       ///< plain text: waits until the player picks one of three choices
    AutoAnswer,     ///< "auto|text": answered by itself with choice 0, 15 s after it arrives
    NoAnswer,       ///< "noAnswer|text": ends as soon as it arrives
    Monologue,      ///< "logu|...": shows the next monologue instead; ends as soon as it arrives
    Mail,           ///< "mail|sender[|...]": announces the next mail; ends when it is opened
    UnknownMarker,  ///< a word before the bar that is none of the four markers
    BarInMessage,   ///< other text before a bar: a plain message that contains a bar
};

/// The marker text of a marked kind ("auto", "noAnswer", "logu", "mail"), "question" for
/// a question, and a description for the two faulty kinds. Used where an entry's kind is
/// shown (tool reports), never to decide behaviour.
inline const char* entryKindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::Question: return "question";
        case EntryKind::AutoAnswer: return "auto";
        case EntryKind::NoAnswer: return "noAnswer";
        case EntryKind::Monologue: return "logu";
        case EntryKind::Mail: return "mail";
        case EntryKind::UnknownMarker: return "unknown marker";
        case EntryKind::BarInMessage: return "bar in message";
    }
    return "question";
}
