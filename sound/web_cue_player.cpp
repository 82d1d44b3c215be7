// The cue output in the browser: the cue file fetched from the page's folder
// and decoded by the browser's Web Audio once a visit, then played from
// memory. Nothing here waits: the fetch and the decoding go on in the browser
// while the program runs, and a cue pressed before they end starts when they
// do, unless that is past its deadline.
//
// A browser lets a page's sound start only in answer to the user: the sound
// output is begun (resumed) at each press of a key, a pointer or a finger, in
// the browser's handler of that press, so the cue that follows the click is
// heard, the first one too.

#include "sound/cue_module.h"

#include <QByteArray>

// The page's side, in web_cue_player.js.
extern "C" {
void parking_web_output(double maxSeconds);
int parking_web_open(const char *url, double maxBytes, char *why, int whySize);
int parking_web_sound(double leftMs, char *why, int whySize);
void parking_web_stop();
}

namespace {

// Calls the page's side with room for its reason; false, with the reason in
// `why`, where it answers 0.
template<typename Call>
bool answered(QString &why, Call call)
{
    QByteArray reason(512, '\0');
    if (call(reason.data(), int(reason.size())))
        return true;
    why = QString::fromUtf8(reason.constData());
    return false;
}

} // namespace

// Linked into the program as a static plugin; the output stays with the page.
class WebCueOutput : public QObject, public CueOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PARKING_CUE_OUTPUT_IID)
    Q_INTERFACES(CueOutput)

public:
    WebCueOutput() { parking_web_output(cueMaxSeconds); }

    // Refused at once only where the browser has no Web Audio: whether the
    // file can be had is known once its fetch ends, and told at its sound.
    bool open(const QString &path, QString &why) override
    {
        const QByteArray url = path.toUtf8();
        return answered(why, [&](char *reason, int size) {
            return parking_web_open(url.constData(), double(cueMaxFileBytes), reason, size);
        });
    }

    bool sound(QDeadlineTimer deadline, QString &why) override
    {
        return answered(why, [&](char *reason, int size) {
            return parking_web_sound(double(deadline.remainingTime()), reason, size);
        });
    }

    void stop() override { parking_web_stop(); }
};

#include "web_cue_player.moc"
