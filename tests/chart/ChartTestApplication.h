#pragma once
// The one application the chart tests draw with, made by the first test that needs it.
#include "support/TestApplication.h"

inline void EnsureApplication() { EnsureTestApplication(); }
