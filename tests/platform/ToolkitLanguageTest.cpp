// The toolkit's own texts follow the program's language: German loads the toolkit's German
// translations, English takes them away again, and a box built afterwards shows its standard
// buttons in that language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/MessageBox.h"
#include "platform/ToolkitLanguage.h"
#include "support/TestApplication.h"

namespace {

// The button texts, sorted and joined, so that a failure prints them.
std::string ButtonTexts(MsgButtons buttons) {
    const auto box = MakeMessageBox({"Frage", "", MsgIcon::Question, buttons});
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    texts.sort();
    return texts.join(" | ").toStdString();
}

TEST(ToolkitLanguage, StandardButtonsFollowTheLanguageBackAndForth) {
    EnsureTestApplication();
    const std::string english = "&No | &Yes | Cancel";
    const std::string german = "&Ja | &Nein | Abbrechen";
    EXPECT_EQ(ButtonTexts(MsgButtons::YesNoCancel), english);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UseToolkitLanguage(true));
        EXPECT_TRUE(UseToolkitLanguage(true));  // asked twice, installed once
        EXPECT_EQ(ButtonTexts(MsgButtons::YesNoCancel), german);
        EXPECT_EQ(ButtonTexts(MsgButtons::OkCancel), "Abbrechen | OK");
        EXPECT_TRUE(UseToolkitLanguage(false));
        EXPECT_EQ(ButtonTexts(MsgButtons::YesNoCancel), english);
    }
    EXPECT_TRUE(UseToolkitLanguage(false));  // English without German before: nothing to undo
}

// A box already open when the language changes speaks the new language too.
TEST(ToolkitLanguage, AnOpenBoxFollowsTheSwitch) {
    EnsureTestApplication();
    const auto box = MakeMessageBox({"Frage", "", MsgIcon::Question, MsgButtons::YesNo});
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Yes");
    ASSERT_TRUE(UseToolkitLanguage(true));
    QApplication::processEvents();
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Ja");
    UseToolkitLanguage(false);
    QApplication::processEvents();
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Yes");
}

}  // namespace
