// Program-wide settings of the table module: message sink, decimal separator, language.
#include <cstdio>
#include <utility>

#include "Unitdbf3.h"

namespace {

// Built at the first call, so a sink can be set even while other files' globals are still being
// initialised.
DbfMessageSink& Sink() {
    static DbfMessageSink sink;
    return sink;
}
char g_decimalSeparator = '.';
bool g_germanTexts = true;

}  // namespace

void SetDbfMessageSink(DbfMessageSink sink) { Sink() = std::move(sink); }

void DbfShowMessage(const std::string& text, const std::string& caption) {
    // Without a sink the message goes to stderr; setting an empty sink brings that back.
    if (Sink()) {
        Sink()(text, caption);
        return;
    }
    if (caption.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

// A zero character selects '.', so the separator is never the null character.
void SetDbfDecimalSeparator(char separator) { g_decimalSeparator = separator ? separator : '.'; }
char GetDbfDecimalSeparator() { return g_decimalSeparator; }

void SetDbfGermanTexts(bool german) { g_germanTexts = german; }
bool GetDbfGermanTexts() { return g_germanTexts; }
