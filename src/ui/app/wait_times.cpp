/*
 * Reads three wait lengths, each from an environment variable on its first call. The value is then
 * kept for the life of the process; fixed defaults apply when a variable is missing or unusable.
 */
#include "app/wait_times.h"

#include <QtGlobal>

namespace tarvil {
namespace {

// The variable's whole number of at least 0, or `fallback`.
int FromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

}  // namespace

int SplashMs() {
  static const int ms = FromEnvironment("TARVIL_SPLASH_MS", 5000);
  return ms;
}

int AutosavePeriodMs(std::uint32_t minutes) {
  // -1 marks the variable as absent, and 0 also falls through to the minutes. Example: minutes 5
  // gives 300000 ms; TARVIL_AUTOSAVE_SECONDS=3 gives 3000.
  static const int seconds = FromEnvironment("TARVIL_AUTOSAVE_SECONDS", -1);
  if (seconds > 0) return seconds * 1000;
  return static_cast<int>(minutes * 60000u);
}

int RecoveryPauseMs() {
  static const int ms = FromEnvironment("TARVIL_RECOVERY_PAUSE_MS", 1000);
  return ms;
}

}  // namespace tarvil
