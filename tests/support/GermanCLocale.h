#pragma once
// Puts the C library under a locale for the lifetime of the object, as Qt does at start-up from
// LANG and LC_ALL. Under the German one printf and strtod use a decimal comma; code that writes
// or reads numbers in files must give the same results under it.
#include <clocale>
#include <string>

class ScopedCLocale {
  public:
    explicit ScopedCLocale(const char* name) {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before != nullptr ? before : "C";
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedCLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    // False when the locale is not installed (scripts/install-deps generates de_DE.UTF-8).
    bool Active() const { return active_; }

  private:
    std::string before_;
    bool active_ = false;
};

class GermanCLocale : public ScopedCLocale {
  public:
    GermanCLocale() : ScopedCLocale("de_DE.UTF-8") {}
};
