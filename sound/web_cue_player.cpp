// The cue player in the browser: the cue file fetched from the page's folder
// and decoded by the browser's Web Audio once a visit, then played from
// memory. Nothing here waits: the fetch and the decoding go on in the browser
// while the program runs, and a cue pressed before they end starts when they
// do, unless that is later than cueBoundMs after its press.
//
// A browser lets a page's sound start only in answer to the user: the sound
// output is begun (resumed) at each press of a key, a pointer or a finger, in
// the browser's handler of that press, so the cue that follows the click is
// heard, the first one too.

#include "sound/cue_module.h"
#include "sound/cue_player.h"

#include <QByteArray>

// The page's side, in web_cue_player.js.
extern "C" {
void parking_web_output(int boundMs, double maxSeconds);
int parking_web_open(const char *url, double maxBytes);
int parking_web_sound(int id, char *why, int whySize);
void parking_web_stop(int id);
void parking_web_close(int id);
}

namespace {

class WebCuePlayer : public CuePlayer
{
public:
    WebCuePlayer() { parking_web_output(cueBoundMs, cueMaxSeconds); }
    ~WebCuePlayer() override
    {
        if (id)
            parking_web_close(id);
    }

    // The file's faults (missing, too large, no sound) are known only when
    // its fetch ends: they are told at its first sound.
    bool open(const QString &path, QString &) override
    {
        id = parking_web_open(path.toUtf8().constData(), double(cueMaxFileBytes));
        return true;
    }

    bool sound(QString &why) override
    {
        QByteArray reason(512, '\0');
        if (parking_web_sound(id, reason.data(), int(reason.size())))
            return true;
        why = QString::fromUtf8(reason.constData());
        return false;
    }

    void stop() override { parking_web_stop(id); }

private:
    int id = 0;
};

} // namespace

// Linked into the program as a static plugin. Each player ends its own
// sound; the output stays with the page.
class WebCueOutput : public QObject, public CueOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PARKING_CUE_OUTPUT_IID)
    Q_INTERFACES(CueOutput)

public:
    CuePlayer *createPlayer() override { return new WebCuePlayer; }
    void prepare() override { parking_web_output(cueBoundMs, cueMaxSeconds); }
};

#include "web_cue_player.moc"
