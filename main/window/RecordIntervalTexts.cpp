/*
 * Turns record-interval codes into display texts and language keys.
 */
#include "RecordIntervalTexts.h"

const std::vector<std::string>& GermanRecordIntervalTexts() {
    static const std::vector<std::string> texts = {
        "0: unbestimmt", "1: 5 min",     "2: 10 min",      "3: 20 min",
        "4: 30 min",     "5: 1 Stunde",  "6: 1,5 Stunden", "7: 2 Stunden",
        "8: 3 Stunden",  "9: 4 Stunden", "10: 6 Stunden",  "11: 1 Tag"};
    return texts;
}

// A copy, so replacing this list leaves the German originals intact.
std::vector<std::string> RecordIntervalTexts = GermanRecordIntervalTexts();

std::string RecordIntervalKey(int code) {
    static const char digits[] = "0123456789AB";
    // Code 10 picks digit A and gives msgIntervalA.
    if (code < 0 || code >= kRecordIntervalCodes) return {};
    return std::string("msgInterval") + digits[code];
}

std::string RecordIntervalText(int code) {
    // The bound is the list's present size, because the list can be replaced.
    if (code < 0 || code >= static_cast<int>(RecordIntervalTexts.size())) return {};
    return RecordIntervalTexts[static_cast<size_t>(code)];
}
