#pragma once
// Puts the C library under the German locale (decimal comma in printf and strtod) for the
// lifetime of the object, as Qt does at start-up under LANG=de_DE.UTF-8. Code that writes or
// reads numbers in files must give the same results under it.
#include <clocale>
#include <string>

class GermanCLocale {
  public:
    GermanCLocale() {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before != nullptr ? before : "C";
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanCLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    GermanCLocale(const GermanCLocale&) = delete;
    GermanCLocale& operator=(const GermanCLocale&) = delete;

    // False when the locale is not installed (scripts/install-deps generates it).
    bool Active() const { return active_; }

  private:
    std::string before_;
    bool active_ = false;
};
