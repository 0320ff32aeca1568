#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "ports/file_system_port.h"

namespace dravik {

// Replaces the target with these bytes so that the old file stays whole unless the new one is
// complete: a temporary file ".NAME.XXXXXX" beside the target is written through and flushed,
// then put in the target's place by ReplaceFileW (or MoveFileExW with write-through when there
// is no target yet). On failure the temporary is removed, the target is as it was, and the
// problem names the step and the system's reason. Temporaries that an earlier save of the
// same target left behind, cut off before it put its file in place, are removed first.
SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The temporaries of cut-off saves in the folder: plain files named as a save names them,
// ".NAME.XXXXXX" beside NAME.
std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder);

}  // namespace dravik
