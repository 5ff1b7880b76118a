#pragma once
// A small history table in a temporary folder: each row gives the fields it sets, every other
// field stays blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Locale.h"
#include "shared/dbf/Unitdbf3.h"

using THistoryRow = std::map<int, double>;

class HistoryTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("zev_views_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        SetDbfDecimalSeparator('.');
        SetLocaleDecimalSeparator('.');
    }
    void TearDown() override {
        SetLocaleDecimalSeparator(0);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes the table and returns its path.
    std::string Table(const std::vector<THistoryRow>& rows, const std::string& name = "t.dbf") {
        const std::string path = (dir_ / name).string();
        CreateHistoryTable(path);
        TDBF table;
        table.ReadStructure(path);
        EXPECT_GE(table.OpenAppend(), 0);
        for (const THistoryRow& row : rows) {
            table.BlankRecordText();
            for (const auto& [field, value] : row) table.SetFieldValue(field, value);
            table.AppendRecord(false);
        }
        table.WriteRecordCount();
        table.WriteEofMarker();
        table.Close();
        return path;
    }
    std::string Missing() const { return (dir_ / "none.dbf").string(); }

    std::filesystem::path dir_;
};

// 5 March 2026 at h:m as days since 30.12.1899.
inline double Day(int h, int m, int dayOffset = 0) {
    return 46086.0 + dayOffset + (h * 60 + m) / 1440.0;
}
