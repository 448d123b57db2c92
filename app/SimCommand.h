#pragma once

struct Options;

// `marble sim`: one level run headless at the fixed frame length, its event log on stdout.
int RunSim(const Options& options);
// The frames `marble sim` runs: the count asked for, else ten minutes of play.
int SimFrames(const Options& options);
