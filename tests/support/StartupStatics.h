#pragma once

namespace testsupport {

// The start-up sequence keeps its progress in statics (scenes loaded, services initialised, the
// loaded record): a test that runs it leaves them set for the next one unless it clears them.
void ResetStartUpStatics();

}  // namespace testsupport
