#pragma once
// A fresh folder per test and the converter and table module in a known state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "main/station/Unitconvertunits.h"
#include "platform/Locale.h"
#include "shared/dbf/Unitdbf3.h"

class ViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("zev_views_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        // The table module hands out the user's separator, as the main window sets it.
        SetDbfDecimalSeparator(LocaleDecimalSeparator());
        units.HumidityText = "%r.F.";
        units.KnotsText = "kn";
        units.UnitWind = 1;
    }
    void TearDown() override {
        SetDbfDecimalSeparator('.');
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // text with '.' as decimal point written with the user's separator.
    static std::string Dec(std::string text) {
        for (char& c : text)
            if (c == '.') c = LocaleDecimalSeparator();
        return text;
    }

    TConvertUnits units;
    std::filesystem::path dir_;
};
