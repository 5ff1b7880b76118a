#include "UnitChangeCity.h"

TFormChangeCity* FormChangeCity = nullptr;

TFormChangeCity::TFormChangeCity(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormChangeCity");
    setWindowTitle(QString::fromUtf8("Lokale Einstellungen (Heimatort) ändern"));
    SetFixedClientSize(542, 372);
}
