// The history table page fills its grid here; until that page is built there is nothing to fill.
#include "UnitVelto_Main.h"

void TFormVeltoMain::RefreshHistoryTable() {}
