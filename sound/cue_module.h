#pragma once

#include "sound/cue_player.h"

#include <QtPlugin>

// The platform's cue output, as a Qt plugin: in a module of its own, loaded
// by the sound thread at the user's first input (QPluginLoader), or linked
// into the program where the platform loads no modules (the browser, as a
// static plugin).
class CueOutput
{
public:
    virtual ~CueOutput() = default;

    virtual CuePlayer *createPlayer() = 0;
    // The connection to the sound server, begun ahead of the first cue.
    virtual void prepare() {}
    // Its end, on the sound thread before that ends.
    virtual void release() {}
};

#define PARKING_CUE_OUTPUT_IID "parking-dice.CueOutput/1"
Q_DECLARE_INTERFACE(CueOutput, PARKING_CUE_OUTPUT_IID)

// Looked up once, by the sound thread; null where there is no sound, and a
// module that did not load says why in the sound log, once.
CueOutput *cueOutput();
