#include "UnitSelectProgUnits.h"

#include "LanguageFile.h"
#include "platform/LanguageSelect.h"

TFormSelectProgUnits* FormSelectProgUnits = nullptr;

TFormSelectProgUnits::TFormSelectProgUnits(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormSelectProgUnits");
    setWindowTitle("Programm-Grundeinstellungen");
    if (!GermanTexts) LoadLanguageTexts();
}

void TFormSelectProgUnits::LoadLanguageTexts() {
    TLanguageIniScope language;
    setWindowTitle(QString::fromStdString(ReadLanguageText("CaptionProgUnits")));
}

TFormSelectProgUnits::~TFormSelectProgUnits() {
    // The global never outlives the window it points to.
    if (FormSelectProgUnits == this) FormSelectProgUnits = nullptr;
}
