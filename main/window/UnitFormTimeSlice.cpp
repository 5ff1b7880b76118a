#include "UnitFormTimeSlice.h"

#include "LanguageFile.h"
#include "platform/LanguageSelect.h"

TFormTimeSlice* FormTimeSlice = nullptr;

TFormTimeSlice::TFormTimeSlice(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormTimeSlice");
    setWindowTitle("D_Zeitraum (Detail-Einstellungen)");
    SetFixedClientSize(389, 304);
}

void TFormTimeSlice::FormActivate() {
    if (!GermanTexts) LoadLanguageTexts();
}

void TFormTimeSlice::LoadLanguageTexts() {
    TLanguageIniScope language;
    setWindowTitle(QString::fromStdString(ReadLanguageText("FormTimeSlice")));
}

TFormTimeSlice::~TFormTimeSlice() {
    // The global never outlives the window it points to.
    if (FormTimeSlice == this) FormTimeSlice = nullptr;
}
