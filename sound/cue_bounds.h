#pragma once

#include <QtGlobal>

// A cue answers a click: one whose first sample cannot be handed to the sound
// output within this long of its press is not played, whatever held it up
// (the sound thread, the connection to the sound server, the stream). The
// sound server is also given up when it leaves what is asked of it unanswered
// this long, so that the next cue finds it afresh.
constexpr int cueBoundMs = 1000;

// Bounds on what is taken for a cue: a larger file is not a cue and is
// refused; of a longer sound the first minute is played.
constexpr qint64 cueMaxFileBytes = 32 * 1024 * 1024;
constexpr int cueMaxSeconds = 60;
