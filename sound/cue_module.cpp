/*
 * Finds the cue output once and keeps it: a plugin linked into the program comes first; otherwise,
 * outside the browser, the sound module beside the program is loaded. The lookup runs in a
 * static's initializer, so a failed load is logged once and null is returned from then on.
 */
#include "sound/cue_module.h"

#include "sound/sound_log.h"

#include <QPluginLoader>

#ifdef Q_OS_WASM
Q_IMPORT_PLUGIN(WebCueOutput)
#else
#include "sound/cue_files.h"
#endif

CueOutput *cueOutput()
{
    static CueOutput *const found = []() -> CueOutput * {
        for (QObject *linkedIn : QPluginLoader::staticInstances())
            if (auto *output = qobject_cast<CueOutput *>(linkedIn))
                return output;
#ifndef Q_OS_WASM
        QPluginLoader module(besideProgram(PARKING_MODULE_DIR_FROM_BIN)
                             + QStringLiteral("/parking-dice-sound"));
        if (auto *output = qobject_cast<CueOutput *>(module.instance()))
            return output;
        qCDebug(soundLog) << "no sound: the sound module did not load:" << module.errorString();
#endif
        return nullptr;
    }();
    return found;
}
