#pragma once
// The check tool's regional-settings report: every setting of the user's default locale, one
// line each, and a button that saves the list as "Lang_Set.txt" in the current folder.
#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class TFormGetUserDefaultLCID : public QDialog {
    Q_OBJECT
  public:
    explicit TFormGetUserDefaultLCID(QWidget* parent = nullptr);

    // Builds the list anew from the settings of LocaleId (at every showing).
    void FormShow();
    // The texts of the active language (at every activation).
    void FormActivate();
    // Writes the list to "Lang_Set.txt" in the current folder and says so.
    void ButtonSaveLogFileClick();
    // Appends the line of one setting.
    void AddLocaleItem(const std::string& name, uint32_t type);

    QLabel* LabelLanguageNotice = nullptr;
    QListWidget* ListBoxUserItems = nullptr;
    QPushButton* ButtonSaveLogFile = nullptr;

    // The locale the report describes: the user's default, taken once at construction.
    uint32_t LocaleId = 0;
    // The message shown after saving, in the active language.
    std::string SavedMessage;

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
};

extern TFormGetUserDefaultLCID* FormGetUserDefaultLCID;
