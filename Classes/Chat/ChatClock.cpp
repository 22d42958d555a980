/*
 * Turns a stamp's characters 8 to 11, such as 0930, into "09 : 30".
 */
#include "Chat/ChatClock.h"

std::string ChatClock::hourMinute(const std::string& stamp) {
    const std::string& source = stamp.size() >= 12 ? stamp : std::string(kDefaultStamp);
    return source.substr(8, 2) + " : " + source.substr(10, 2);
}
