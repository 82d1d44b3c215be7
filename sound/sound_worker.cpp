#include "sound/sound_worker.h"

#include "sound/cue_files.h"
#include "sound/cue_module.h"
#include "sound/sound_log.h"

SoundWorker::SoundWorker(std::shared_ptr<SoundChannel> channel)
    : channel(std::move(channel))
{}

SoundWorker::~SoundWorker() = default;

void SoundWorker::drain()
{
    for (;;) {
        channel->wakePending.store(false);
        std::optional<SoundCommand> next;
        {
            QMutexLocker locked(&channel->lock);
            next = channel->queue.take();
        }
        if (!next)
            break;
        channel->busyWith.store(next->kind);
        channel->busySince.store(channel->now());
        carryOut(*next);
        channel->busySince.store(-1);
    }
}

void SoundWorker::prepare()
{
    if (CueOutput *output = cueOutput())
        output->prepare();
}

// The output's sound and its connection to the sound server end on the
// sound thread.
void SoundWorker::shutDown()
{
    if (CueOutput *output = cueOutput())
        output->release();
}

// "Stop" and "Close" end what plays; "Close" also forgets the opened cue,
// whose decoded samples the output keeps for the next "Open".
void SoundWorker::carryOut(const SoundCommand &command)
{
    switch (command.kind) {
    case SoundCommand::Close:
        opened.clear();
        [[fallthrough]];
    case SoundCommand::Stop:
        if (CueOutput *output = cueOutput())
            output->stop();
        break;
    case SoundCommand::FileName:
        fileName = command.fileName;
        break;
    case SoundCommand::Open:
        open();
        break;
    case SoundCommand::Sound:
        sound(command);
        break;
    }
}

void SoundWorker::open()
{
    opened.clear();
    QStringList looked;
    const QString path = locateCue(fileName, &looked);
    if (path.isEmpty()) {
        qCDebug(soundLog) << "not heard:" << fileName << "is no readable file in" << looked;
        return;
    }
    CueOutput *output = cueOutput();
    QString why;
    if (output && output->open(path, why))
        opened = path;
    else if (output)
        qCDebug(soundLog) << "not heard:" << path << "refused:" << why;
}

// The cue's one deadline, its press plus cueBoundMs, goes down to the output.
void SoundWorker::sound(const SoundCommand &command)
{
    if (opened.isEmpty())
        return;
    const qint64 left = command.writtenAt + cueBoundMs - channel->now();
    if (left <= 0) {
        qCDebug(soundLog) << "not heard:" << opened << "dropped as late,"
                          << channel->now() - command.writtenAt << "ms after its press";
        return;
    }
    QString why;
    if (!cueOutput()->sound(QDeadlineTimer(left), why))
        qCDebug(soundLog) << "not heard:" << opened << why;
}
