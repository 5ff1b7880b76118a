#include "UnitFormStationMinMax.h"

#include "platform/LanguageSelect.h"

TFormStationMinMax* FormStationMinMax = nullptr;

TFormStationMinMax::TFormStationMinMax(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormStationMinMax");
    setWindowTitle("Stationswerte Minima/Maxima");
}

void TFormStationMinMax::FormActivate() {
    if (!GermanTexts) LoadLanguageTexts();
}

void TFormStationMinMax::LoadLanguageTexts() {
    // This window's English texts are fixed; none comes from the language file.
    setWindowTitle("Min/Max values, hold by the station");
}

TFormStationMinMax::~TFormStationMinMax() {
    // The global never outlives the window it points to.
    if (FormStationMinMax == this) FormStationMinMax = nullptr;
}
