#include "sound/decoded_sound.h"

#include "sound/cue_bounds.h"

#include <QFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Besides the file's size and length (cue_player.h), an odd format is not a
// cue and is refused. The decoded samples are capped too, as a small
// compressed file can hold hours of many channels: 16 MiB is 87 s of
// CD-quality stereo, far beyond a chime.
constexpr qint64 maxDecodedBytes = 16 * 1024 * 1024;
constexpr int maxChannels = 8;
constexpr int minRate = 1000, maxRate = 192000;
// The program has two cues; a few more paths (a school's own files beside
// the installed ones) are kept too, the oldest let go first.
constexpr std::size_t keptCues = 4;

struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// O_NONBLOCK and the check on the opened descriptor keep a named pipe or a
// device from ever holding up the thread.
bool decodeSound(const QString &path, DecodedSound &sound, QString &why)
{
    Descriptor descriptor{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (descriptor.fd < 0) {
        why = QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat info = {};
    if (::fstat(descriptor.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = QStringLiteral("not a regular file");
        return false;
    }
    if (info.st_size > cueMaxFileBytes) {
        why = QStringLiteral("larger than %1 bytes").arg(cueMaxFileBytes);
        return false;
    }

    SF_INFO header{};
    SNDFILE *file = sf_open_fd(descriptor.fd, SFM_READ, &header, SF_TRUE);
    if (!file) {
        why = QStringLiteral("not a sound file: %1").arg(QString::fromLocal8Bit(sf_strerror(nullptr)));
        return false;
    }
    descriptor.fd = -1; // libsndfile closes it now
    if (header.channels < 1 || header.channels > maxChannels || header.samplerate < minRate
        || header.samplerate > maxRate) {
        why = QStringLiteral("%1 channels at %2 Hz").arg(header.channels).arg(header.samplerate);
        sf_close(file);
        return false;
    }
    const qsizetype frameBytes = qsizetype(header.channels) * qsizetype(sizeof(short));
    const sf_count_t limit
        = std::min<sf_count_t>(sf_count_t(header.samplerate) * cueMaxSeconds, maxDecodedBytes / frameBytes);
    const sf_count_t wanted = header.frames > 0 && header.frames < limit ? header.frames : limit;
    QByteArray &samples = sound.samples;
    samples.resize(qsizetype(wanted) * frameBytes);
    sf_count_t got = 0;
    while (got < wanted) {
        auto *at = reinterpret_cast<short *>(samples.data() + got * frameBytes);
        const sf_count_t read = sf_readf_short(file, at, wanted - got);
        if (read <= 0)
            break;
        got += read;
    }
    sf_close(file);
    samples.resize(qsizetype(got) * frameBytes);
    samples.squeeze();
    sound.rate = header.samplerate;
    sound.channels = header.channels;
    if (samples.isEmpty())
        why = QStringLiteral("holds no samples");
    return !samples.isEmpty();
}

std::shared_ptr<const DecodedSound> decodedCue(const QString &path, QString &why)
{
    struct Kept
    {
        QString path;
        off_t size;
        struct timespec modified;
        std::shared_ptr<const DecodedSound> sound;
    };
    static std::vector<Kept> kept; // the sound thread's alone

    struct stat info = {};
    const bool known = ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept &cue) { return cue.path == path; });
    if (same != kept.end()) {
        if (known && same->size == info.st_size && same->modified.tv_sec == info.st_mtim.tv_sec
            && same->modified.tv_nsec == info.st_mtim.tv_nsec)
            return same->sound;
        kept.erase(same);
    }
    auto sound = std::make_shared<DecodedSound>();
    if (!decodeSound(path, *sound, why))
        return nullptr;
    if (known) {
        if (kept.size() == keptCues)
            kept.erase(kept.begin());
        kept.push_back({path, info.st_size, info.st_mtim, sound});
    }
    return sound;
}
