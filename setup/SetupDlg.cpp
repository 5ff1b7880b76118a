#include "setup/SetupDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/AnsiText.h"
#include "platform/IniFile.h"
#include "platform/LocaleInfo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ToolkitLanguage.h"
#include "setup/SetupIniText.h"

namespace {

const char* const kSection = "Main";
// The installer's values are read as the profile functions read them into a buffer of 1024
// bytes: at most 1023 characters of the file's code page.
const size_t kMaxValueBytes = 1023;

// Dialog units of the layout to pixels (8-point dialog font: 4 units = 6 px across, 8 units =
// 13 px down).
int Dx(int units) { return (units * 6 + 2) / 4; }
int Dy(int units) { return (units * 13 + 4) / 8; }

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Lower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

}  // namespace

CSetupDlg::CSetupDlg() : CSetupDlg(ProgramFolder(), UserDefaultLangId()) {}

CSetupDlg::CSetupDlg(const std::string& folder, uint16_t userDefaultLangId, QWidget* parent)
    : QDialog(parent), m_Folder(folder), userDefaultLangId_(userDefaultLangId) {
    if (!m_Folder.empty() && m_Folder.back() != '/') m_Folder += '/';
    m_hIcon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);

    setWindowTitle("Setup");
    setWindowIcon(m_hIcon);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Dx(225), Dy(79));
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    setFont(font);

    auto* icon = new QLabel(this);
    icon->setObjectName("Icon");
    icon->setGeometry(Dx(7), Dy(7), Dx(20), Dy(20));
    icon->setPixmap(m_hIcon.pixmap(32, 32));

    m_Prompt = new QLabel(this);
    m_Prompt->setObjectName("Prompt1002");
    m_Prompt->setGeometry(Dx(41), Dy(7), Dx(175), Dy(26));
    m_Prompt->setWordWrap(true);
    m_Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_ComboLanguage = new QComboBox(this);
    m_ComboLanguage->setObjectName("ComboLanguage1000");
    m_ComboLanguage->setGeometry(Dx(45), Dy(33), Dx(171), Dy(12) + 2);
    m_ComboLanguage->setMaxVisibleItems(8);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, Dy(55), Dx(250), 2);

    m_ButtonOk = new QPushButton("OK", this);
    m_ButtonOk->setObjectName("ButtonOk");
    m_ButtonOk->setGeometry(Dx(165), Dy(60), Dx(50), Dy(14));
    m_ButtonOk->setDefault(true);
    m_ButtonOk->setEnabled(false);

    connect(m_ComboLanguage, qOverload<int>(&QComboBox::activated), this,
            [this](int) { OnSelEndOkLanguage(); });
    connect(m_ButtonOk, &QPushButton::clicked, this, [this] { OnOK(); });

    OnInitDialog();
}

std::string CSetupDlg::ReadMainValue(const std::string& key) const {
    const TIniFile ini(IniPath());
    std::string ansi = Utf8ToAnsi(ini.ReadString(kSection, key, "0"));
    if (ansi.size() > kMaxValueBytes) ansi.resize(kMaxValueBytes);
    return AnsiToUtf8(ansi);
}

bool CSetupDlg::OnInitDialog() {
    m_LanguageNames = ReadMainValue("LanguageNameArray");
    for (const std::string& piece : SplitList(ReadMainValue("LanguageArray")))
        AddLanguage(LeadingNumber(piece));

    int selected = -1;
    for (int i = 0; i < m_ComboLanguage->count(); ++i)
        if (m_ComboLanguage->itemData(i).toInt() == m_PreselectId) selected = i;
    if (selected < 0 && m_ComboLanguage->count() > 0) selected = 0;
    m_ComboLanguage->setCurrentIndex(selected);

    OnSelEndOkLanguage();
    return true;
}

void CSetupDlg::AddLanguage(long id) {
    const uint16_t langId = static_cast<uint16_t>(id & 0xFFFF);
    if (langId == 0) return;
    // Listed identifiers are taken as primary languages with the default sublanguage.
    const uint16_t asPrimary = static_cast<uint16_t>(langId | 0x0400);

    std::string name = LanguageIdName(asPrimary);
    const size_t bracket = name.find('(');
    if (bracket != std::string::npos) name.resize(bracket);

    if (m_ComboLanguage->count() == 0) m_LanguageId = langId;

    // A name list without any pieces (the installer's "0" among them) names no language: the
    // whole value would otherwise become the name of every neutral language.
    if (Lower(name).find("neutr") != std::string::npos && HasLanguagePieces(m_LanguageNames)) {
        const std::string own = ExtractLanguageSection(m_LanguageNames, langId);
        if (!own.empty()) name = own;
    }

    // The list keeps itself sorted, as a sorted drop-down list does (case-insensitive).
    const QString text = Q(name);
    int at = 0;
    while (at < m_ComboLanguage->count() &&
           QString::compare(m_ComboLanguage->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    m_ComboLanguage->insertItem(at, text, static_cast<int>(langId));

    if (asPrimary == userDefaultLangId_) m_PreselectId = langId;
}

void CSetupDlg::OnSelEndOkLanguage() {
    const int index = m_ComboLanguage->currentIndex();
    if (index < 0) {
        m_ButtonOk->setEnabled(false);
        return;
    }
    m_ButtonOk->setEnabled(true);
    m_LanguageId = static_cast<uint16_t>(m_ComboLanguage->itemData(index).toInt());
    UseToolkitLanguage((m_LanguageId & 0x3FF) == 0x07);  // German of any country
    setWindowTitle(Q(ExtractLanguageSection(DecodeIniText(ReadMainValue("Text1")), m_LanguageId)));
    m_Prompt->setText(
        Q(ExtractLanguageSection(DecodeIniText(ReadMainValue("Text2")), m_LanguageId)));
}

void CSetupDlg::OnOK() {
    // OK is only enabled while a language is selected; Enter must not write without one.
    if (!m_ButtonOk->isEnabled()) return;
    TIniFile ini(IniPath());
    // Standing in for the installer, the choice also becomes the registry value that picks the
    // programs' language at their first start (a primary language: 0x0807 counts as German).
    const int primaryLanguage = m_LanguageId & 0x3FF;
    std::string failed;
    if (!ini.WriteString(kSection, "LanguageID", std::to_string(m_LanguageId)))
        failed = IniPath();
    else if (!RegistryWriteInteger(kInstallLanguageKeyPath, kInstallLanguageValueName,
                                   primaryLanguage, m_Folder))
        failed = m_Folder + "Registry.ini";
    if (!failed.empty()) {
        ShowMessageBox("The chosen language could not be saved in\n" + failed +
                           "\n\nDie gewählte Sprache konnte nicht gespeichert werden.",
                       "Setup", MsgIcon::Error);
        return;
    }
    done(QDialog::Accepted);
}

void CSetupDlg::OnCancel() { done(QDialog::Rejected); }
