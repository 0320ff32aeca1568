#pragma once

#include "platform/files/memory_recording_store.h"
#include "platform/headless/call_log.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_registry.h"
#include "platform/headless/headless_resources.h"
#include "platform/headless/headless_window.h"

namespace dravik {

// One of every headless seam, all writing to one log, so that the order of calls across the
// seams shows.
struct HeadlessPlatform {
  CallLog log;
  HeadlessWindow window{log};
  HeadlessCanvas canvas{log};
  HeadlessResources resources{log};
  HeadlessAudio audio{log};
  HeadlessRegistry registry{log};
  MemoryRecordingStore recordings;  // not in the log: the tests look at its files
};

}  // namespace dravik
