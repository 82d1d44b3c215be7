#pragma once

#include "sound/cue_bounds.h"

#include <QDeadlineTimer>
#include <QString>
#include <QtPlugin>

// The platform's cue output: plays one cue file at a time, whole, to its last
// sample. It is a Qt plugin, in a module of its own that the sound thread
// loads at the user's first input (QPluginLoader), so the audio and decoding
// libraries cost the window's start-up nothing; where the platform loads no
// modules (the browser) it is linked in as a static plugin.
//
// There is one output for the program's life, used by the sound thread alone.
// A cue file is decoded (or fetched) once and kept while the file stays the
// same (path, size and modification time), so a press costs no decoding and
// a file a school replaces is taken at the next press. A call may wait on
// the file system, never on the sound server.
class CueOutput
{
public:
    virtual ~CueOutput() = default;

    // The connection to the sound server, begun ahead of the first cue.
    virtual void prepare() {}
    // Makes `path` the cue that the next sound() plays; false, with the
    // reason in `why`, where it is no sound we play or cannot be had.
    virtual bool open(const QString &path, QString &why) = 0;
    // Starts the opened cue from its beginning without waiting for it, so
    // that its first sample reaches the output before `deadline`, or not at
    // all; false, with the reason, where it cannot even be begun.
    virtual bool sound(QDeadlineTimer deadline, QString &why) = 0;
    // Ends what plays or waits to play; the opened cue stays opened.
    virtual void stop() = 0;
    // The end of all sound and of the connection, on the sound thread before
    // that ends.
    virtual void release() {}
};

#define PARKING_CUE_OUTPUT_IID "parking-dice.CueOutput/2"
Q_DECLARE_INTERFACE(CueOutput, PARKING_CUE_OUTPUT_IID)

// Looked up once, by the sound thread; null where there is no sound, and a
// module that did not load says why in the sound log, once.
CueOutput *cueOutput();
