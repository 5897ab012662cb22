#include "base/time/time_zone.h"

#include <atomic>

namespace base {
namespace {

std::atomic<int32_t> g_bias{0};

void ReadBias() {
  tzset();
  g_bias.store(static_cast<int32_t>(timezone), std::memory_order_relaxed);
}

// The first read; a static object of another file may ask before this
// file's own start-up read has run.
void ReadBiasOnce() {
  static const bool read = (ReadBias(), true);
  (void)read;
}

// Read when the process starts.
const bool g_read_at_start = (ReadBiasOnce(), true);

}  // namespace

int32_t TimeZoneBiasSeconds() {
  ReadBiasOnce();
  return g_bias.load(std::memory_order_relaxed);
}

void ReloadTimeZone() {
  ReadBiasOnce();
  ReadBias();
}

struct tm LocalStandardFields(int64_t calendar) {
  const time_t shifted = static_cast<time_t>(calendar - TimeZoneBiasSeconds());
  struct tm fields = {};
  gmtime_r(&shifted, &fields);
  return fields;
}

}  // namespace base
