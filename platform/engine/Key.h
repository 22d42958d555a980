#pragma once

namespace engine {

/// The keys the game reacts to. Escape is the desktop's back key, Back a phone's; Num1 to
/// Num3 pick a numbered choice; every other key arrives as Other.
enum class Key { Escape, Back, Left, Right, Up, Down, Enter, Num1, Num2, Num3, Other };

}  // namespace engine
