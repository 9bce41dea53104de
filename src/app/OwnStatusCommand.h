#pragma once

class CommandLine;

// pellora --status STATE [--note TEXT] [--back HH:MM]: sets one's own status on the
// office's database without a window; the exit code says whether it was written.
int RunOwnStatus(const CommandLine& line);
