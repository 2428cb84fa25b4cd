#pragma once
// How long the program waits where its user is meant to look or pause: the
// splash, the autosave period and the pause in typing before the copy of the
// unsaved text is written. The end-to-end tests shorten them through the
// environment, read here and nowhere else; unset (or not a number), each is
// the user's:
//   TARVIL_SPLASH_MS           the splash, in milliseconds (5000);
//   TARVIL_AUTOSAVE_SECONDS    the autosave period, in seconds, instead of the
//                              minutes of configP.ini (SavePeriod=0 still never saves);
//   TARVIL_RECOVERY_PAUSE_MS   the pause before the recovery copy, in milliseconds (1000).

#include <cstdint>

namespace tarvil {

int SplashMs();
// `minutes` from configP.ini, above 0.
int AutosavePeriodMs(std::uint32_t minutes);
int RecoveryPauseMs();

}  // namespace tarvil
