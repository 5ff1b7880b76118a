#include "UnitChangeCity.h"

TFormChangeCity* FormChangeCity = nullptr;

TFormChangeCity::TFormChangeCity(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormChangeCity");
    setWindowTitle(QString::fromUtf8("Lokale Einstellungen (Heimatort) ändern"));
    SetFixedClientSize(542, 372);
}

TFormChangeCity::~TFormChangeCity() {
    // The global never outlives the window it points to.
    if (FormChangeCity == this) FormChangeCity = nullptr;
}
