#pragma once
// The location dialog: a city of the city table or a user-defined location for the home or the
// second location. The opener sets LocationKind, PresetCityCode and the caption; the dialog
// writes its choice into the main window's PendingLocation and sets TransmitRequested.
#include <cstdint>
#include <string>

#include "ActivatedDialog.h"

class TFormChangeCity : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormChangeCity(QWidget* parent = nullptr);
    ~TFormChangeCity() override;

    std::string LocationKind = "Local";  // "2nd" = the second location
    uint16_t PresetCityCode = 0;
    bool TransmitRequested = false;
};

extern TFormChangeCity* FormChangeCity;
