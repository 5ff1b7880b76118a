#pragma once
// Numbers of the emulator's truth file and other test data: always a decimal point, read
// independently of the C library's locale (the tests run under a German one as well).
#include <charconv>
#include <stdexcept>
#include <string>

inline double DecimalText(const std::string& text) {
    const char* first = text.c_str();
    if (*first == '+') ++first;
    double value = 0;
    const auto res = std::from_chars(first, text.c_str() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.c_str() + text.size())
        throw std::invalid_argument("no decimal number: \"" + text + "\"");
    return value;
}
