#pragma once

#include "Options.h"

// `marble levelinfo --level N`: loads level N's record, its level-table entry and its path file,
// and prints the settings, the point counts and the crossings. Returns the process exit code.
int RunLevelInfo(const Options& options);
