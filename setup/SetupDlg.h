#pragma once
// The setup chooser's one dialog: the installation languages listed in "stvar.ini" beside the
// program, a title and a prompt in the chosen language, and OK, which writes the chosen language
// identifier back into the same file.
#include <QDialog>
#include <QIcon>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class CSetupDlg : public QDialog {
    Q_OBJECT
  public:
    // folder: the program's own folder with a trailing '/'; userDefaultLangId: the user's
    // default language identifier (the one a listed language is compared with to preselect it).
    explicit CSetupDlg(const std::string& folder, uint16_t userDefaultLangId,
                       QWidget* parent = nullptr);
    CSetupDlg();  // the program folder and the user's default language

    // Fills the list, preselects and shows the texts; the constructor runs it once.
    bool OnInitDialog();
    void AddLanguage(long id);
    // The list's selection end: OK, the caption and the prompt follow the selection.
    void OnSelEndOkLanguage();
    // Writes LanguageID and ends the dialog; a failed write is reported and the dialog stays.
    void OnOK();
    // Escape and the close box end the dialog without writing anything.
    void OnCancel();

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    std::string IniPath() const { return m_Folder + "stvar.ini"; }

    std::string m_Folder;
    uint16_t m_LanguageId = 0;
    int m_PreselectId = -1;
    std::string m_LanguageNames;
    QComboBox* m_ComboLanguage = nullptr;
    QLabel* m_Prompt = nullptr;  // control 1002
    QPushButton* m_ButtonOk = nullptr;
    QIcon m_hIcon;

  private:
    std::string ReadMainValue(const std::string& key) const;
    uint16_t userDefaultLangId_;
};
