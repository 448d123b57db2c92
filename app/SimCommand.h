#pragma once

struct Options;

// `marble sim`: one level run headless at the fixed frame length, its event log on stdout.
int RunSim(const Options& options);
