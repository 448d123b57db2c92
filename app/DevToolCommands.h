#pragma once

#include "Options.h"

// `marble leveltweak --start N --end M [--list 10,12] [--change] [--check] [--out DIR]`: makes the
// shipped levels harder into DIR, and/or checks the treated files there; prints every broken
// limit. Returns the process exit code (1 when a check found something or a level failed).
int RunLevelTweak(const Options& options);

// `marble startcheck [--chapters]`: the level start check in the running game. Prints each error
// the check logs and quits once the run has ended.
void StartLevelStartCheck(const Options& options);
