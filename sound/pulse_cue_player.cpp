// The cue player module on Linux: a cue file decoded with libsndfile, played
// through the sound server's own client library (PulseAudio's, which
// PipeWire's PulseAudio server speaks too) on the library's glib main loop,
// which the sound thread's event loop runs, so that no call here ever waits
// on the server.

#include "sound/cue_module.h"
#include "sound/decoded_sound.h"
#include "sound/pulse_output.h"
#include "sound/sound_log.h"

#include <QFileInfo>
#include <QTimer>

#include <pulse/error.h>
#include <pulse/stream.h>

#include <algorithm>
#include <utility>

namespace {

// The latency asked of the server: short, as a chime answers a click.
constexpr pa_usec_t targetLatencyUs = 20000;
// How long the stream may stay after the sound's own length before it is
// closed anyway: the server may start it late (an idle device wakes first).
constexpr int drainMs = 2000;

// Lets go of a stream. One the server has not yet made cannot be disconnected:
// it is disconnected as soon as the server answers, or goes with its
// connection.
void abandon(pa_stream *stream)
{
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(
            stream,
            [](pa_stream *made, void *) {
                if (pa_stream_get_state(made) == PA_STREAM_CREATING)
                    return;
                PulseOutput::heard();
                pa_stream_set_state_callback(made, nullptr, nullptr);
                pa_stream_disconnect(made);
                pa_stream_unref(made);
            },
            nullptr);
        return;
    }
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

} // namespace

// One cue at a time: the opened cue's samples, kept decoded, and the deadline
// of the press that asked for it, until its first sample goes to the server.
class PulseCueOutput : public QObject, public CueOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PARKING_CUE_OUTPUT_IID)
    Q_INTERFACES(CueOutput)

public:
    PulseCueOutput()
    {
        endBound.setSingleShot(true);
        connect(&endBound, &QTimer::timeout, this, [this] { stop(); });
        startBound.setSingleShot(true);
        connect(&startBound, &QTimer::timeout, this,
                [this] { notHeard(QStringLiteral("not begun within %1 ms of its press").arg(cueBoundMs)); });
    }

    void prepare() override
    {
        QString why;
        if (!output().context(why))
            qCDebug(soundLog) << "not connected ahead:" << why;
    }

    bool open(const QString &path, QString &why) override
    {
        stop();
        name = QFileInfo(path).fileName().toUtf8();
        decoded = decodedCue(path, why);
        return decoded != nullptr;
    }

    // Starts the cue without waiting: it sounds once the server has made its
    // stream, unless that is after the deadline.
    bool sound(QDeadlineTimer deadline, QString &why) override
    {
        stop();
        if (!decoded) {
            why = QStringLiteral("nothing opened");
            return false;
        }
        if (!output().context(why))
            return false;
        waiting = true;
        startBound.start(std::max<qint64>(deadline.remainingTime(), 0));
        due = deadline;
        if (output().isReady())
            begin();
        return true;
    }

    void stop() override
    {
        waiting = false;
        startBound.stop();
        endBound.stop();
        if (draining) {
            pa_operation_cancel(draining);
            pa_operation_unref(std::exchange(draining, nullptr));
        }
        if (stream)
            abandon(std::exchange(stream, nullptr));
        written = 0;
    }

    void release() override
    {
        stop();
        PulseOutput::release();
        watching = false;
    }

private:
    // The connection, whose news reach the cue from its making on.
    PulseOutput &output()
    {
        PulseOutput &connection = PulseOutput::instance();
        if (!watching) {
            watching = true;
            connect(&connection, &PulseOutput::ready, this, [this] {
                if (waiting)
                    begin();
            });
            connect(&connection, &PulseOutput::lost, this, [this] {
                if (waiting || stream)
                    notHeard(QStringLiteral("the connection to the sound server went"));
            });
        }
        return connection;
    }

    void begin()
    {
        waiting = false;
        const pa_sample_spec spec{PA_SAMPLE_S16NE, uint32_t(decoded->rate), uint8_t(decoded->channels)};
        pa_channel_map map;
        pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
        QString why;
        pa_context *context = output().context(why);
        stream = pa_stream_new(context, name.constData(), &spec, &map);
        if (!stream) {
            notHeard(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
            return;
        }
        pa_stream_set_state_callback(stream, &stateChanged, this);
        pa_stream_set_write_callback(stream, &writable, this);
        const uint32_t asDefault = uint32_t(-1);
        const pa_buffer_attr buffer{asDefault, uint32_t(pa_usec_to_bytes(targetLatencyUs, &spec)), asDefault,
                                    asDefault, asDefault};
        // No device named: the server's default output of the moment.
        if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr)
            < 0) {
            notHeard(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
            return;
        }
        output().awaitAnswer();
    }

    static void stateChanged(pa_stream *stream, void *self)
    {
        auto *cue = static_cast<PulseCueOutput *>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY: {
            PulseOutput::heard();
            qCDebug(soundLog).noquote() << "playing:" << cue->name << "on" << pa_stream_get_device_name(stream);
            const qint64 soundMs = cue->decoded->frames() * 1000 / cue->decoded->rate;
            cue->endBound.start(int(soundMs) + drainMs);
            break;
        }
        case PA_STREAM_FAILED:
            if (!cue->endBound.isActive()) // a refusal answers the stream's making
                PulseOutput::heard();
            [[fallthrough]];
        case PA_STREAM_TERMINATED:
            cue->notHeard(QString::fromUtf8(pa_strerror(pa_context_errno(pa_stream_get_context(stream)))));
            break;
        default:
            break;
        }
    }

    // Hands the server as much of the cue as its buffer holds (a chime is
    // all of it) at its first request, unless the deadline has passed:
    // playback still starts after the short latency asked for, but no longer
    // depends on this thread answering every few milliseconds, so a busy or
    // held-up program cannot cut a gap into the chime. After the last sample,
    // asks to be told when all was played, and then closes the stream so
    // that the server may let the device sleep.
    static void writable(pa_stream *stream, size_t bytes, void *self)
    {
        auto *cue = static_cast<PulseCueOutput *>(self);
        if (cue->written == 0) {
            if (cue->due.hasExpired()) {
                // Given up after this callback, which the stream outlives.
                pa_stream_set_write_callback(stream, nullptr, nullptr);
                QMetaObject::invokeMethod(
                    cue,
                    [cue, stream] {
                        if (cue->stream == stream)
                            cue->notHeard(QStringLiteral("ready only after %1 ms of its press").arg(cueBoundMs));
                    },
                    Qt::QueuedConnection);
                return;
            }
            cue->startBound.stop();
        }
        const QByteArray &samples = cue->decoded->samples;
        const pa_buffer_attr *buffer = pa_stream_get_buffer_attr(stream);
        const size_t room = buffer ? std::max<size_t>(bytes, buffer->maxlength - buffer->tlength) : bytes;
        const size_t now = std::min(room, size_t(samples.size() - cue->written));
        if (now > 0) {
            pa_stream_write(stream, samples.constData() + cue->written, now, nullptr, 0, PA_SEEK_RELATIVE);
            cue->written += qsizetype(now);
        }
        if (cue->written == samples.size() && !cue->draining) {
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            cue->draining = pa_stream_drain(
                stream,
                [](pa_stream *, int, void *done) {
                    auto *played = static_cast<PulseCueOutput *>(done);
                    pa_operation_unref(std::exchange(played->draining, nullptr));
                    played->stop();
                },
                cue);
        }
    }

    void notHeard(const QString &why)
    {
        qCDebug(soundLog).noquote() << (written > 0 ? "cut off:" : "not heard:") << name << why;
        stop();
    }

    std::shared_ptr<const DecodedSound> decoded;
    QByteArray name;
    QDeadlineTimer due;
    pa_stream *stream = nullptr;
    pa_operation *draining = nullptr;
    qsizetype written = 0;
    bool waiting = false;  // for the connection to answer
    bool watching = false; // the connection's news reach the cue
    QTimer startBound;     // the deadline, while the first sample has not gone
    QTimer endBound;
};

#include "pulse_cue_player.moc"
