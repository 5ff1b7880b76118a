/*
 * Scans the text once, left to right, so an inserted value is not searched again; surplus places
 * stay "%s" and surplus values are dropped.
 */
#include "check/TextFill.h"

std::string FillText(const std::string& text, std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(text.size() + 64);
    auto next = values.begin();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next != values.end()) {
            out += *next++;
            i += 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}
