// The join's refusal names each table's reason in the window's language: German built in,
// English from the language file by key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <memory>

#include "check/UnitFormConcatenateDbf.h"
#include "check_fixture.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// A 29-field table whose third field has another name.
void MakeRenamedFieldTable(const std::string& path) {
    TDBFCreate create;
    create.Init();
    for (int i = 0; i < HistoryFieldCount; ++i)
        create.AddField(i == 2 ? "CHN9_RF" : HistoryFields[i].Name, HistoryFields[i].Type,
                        HistoryFields[i].Length, HistoryFields[i].Decimals);
    create.BuildHeader();
    ASSERT_GE(create.CreateFile(path), 0);
    create.Close();
}

class JoinRefusalWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        germanBefore_ = GermanTexts;
        SetProgramFolder(dir_.Path());
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r);
            return MsgResult::Ok;
        });
        fs::create_directories(dir_ / "Data");
        MakeTable(D("good.dbf"), 3);
        MakeTable(D("short.dbf"), 3, DefaultValue, HistoryShortFieldCount);
        MakeRenamedFieldTable(D("renamed.dbf"));
    }
    void TearDown() override {
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        GermanTexts = germanBefore_;
    }
    std::string D(const std::string& name) const { return dir_ / ("Data/" + name); }

    // The text of the box the refused join shows.
    std::string RefusalText(const char* picture = nullptr) {
        TFormConcatenateDbf form;
        form.SourceDirectory = D("");
        form.TargetFileName = D("VeltoOrg.dbf");
        form.show();  // activates the window: its texts in the active language
        QApplication::processEvents();
        form.ChooseFiles = [this](std::vector<std::string>& files) {
            files = {D("good.dbf"), D("short.dbf"), D("renamed.dbf")};
            return true;
        };
        form.ButtonNewDirectoryClick();
        if (picture != nullptr) form.grab().save(ScreenPath(picture));
        boxes_.clear();
        form.ButtonStartConcatenateClick();
        EXPECT_FALSE(fs::exists(D("Concat.db$")));
        if (boxes_.size() != 1) return "<" + std::to_string(boxes_.size()) + " boxes>";
        return boxes_[0].text;
    }

    TempFolder dir_;
    bool germanBefore_ = true;
    std::vector<MessageBoxRequest> boxes_;
};

}  // namespace

TEST_F(JoinRefusalWindow, GermanWindowNamesTheReasonsInGerman) {
    GermanTexts = true;
    const std::string text = RefusalText("zev_check_join_refused_summary.png");
    EXPECT_NE(text.find(D("short.dbf") + ": 28 Felder, Datensatzlänge 148"), std::string::npos)
        << text;
    EXPECT_NE(text.find(D("renamed.dbf") + ": Feld 3 ist nicht CHN0_RF"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("record length"), std::string::npos) << text;
    EXPECT_EQ(text.find(" is not "), std::string::npos) << text;
}

TEST_F(JoinRefusalWindow, EnglishWindowTakesTheReasonsFromTheLanguageFile) {
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini", dir_ / "ChkLang_E.ini");
    GermanTexts = false;
    const std::string text = RefusalText();
    EXPECT_NE(text.find(D("short.dbf") + ": 28 fields, record length 148"), std::string::npos)
        << text;
    EXPECT_NE(text.find(D("renamed.dbf") + ": field 3 is not CHN0_RF"), std::string::npos) << text;
    // Every key of the reasons is in the language file: none was logged as missing.
    EXPECT_EQ(ReadAll(dir_ / "Data/LngCheck.log").find("msgJoin"), std::string::npos);

    // A language file with its own wording is followed, numbers filled in order.
    WriteAll(dir_ / "ChkLang_E.ini",
             "[FormCheckSettings]\r\nmsgJoinLayout=layout of %s fields and %s bytes\r\n");
    EXPECT_NE(RefusalText().find(": layout of 28 fields and 148 bytes"), std::string::npos);
}
