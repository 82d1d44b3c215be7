// The cue player module on Windows: each cue file is a waveaudio device of
// Windows' own multimedia control (MCI, in winmm), opened on the file and kept
// open while the file stays the same, then played and stopped through MCI's
// command strings.

#include "sound/cue_module.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <iterator>
#include <list>

namespace {

// Sends one command string; its answer, if any, in `answer`. False, with
// MCI's own words in `why`, where MCI refuses it.
bool mci(const QString &command, QString &why, QString *answer = nullptr)
{
    wchar_t reply[128] = {};
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t *>(command.utf16()), reply,
                                          DWORD(std::size(reply)), nullptr);
    if (error != 0) {
        wchar_t text[256] = {};
        mciGetErrorStringW(error, text, DWORD(std::size(text)));
        why = QStringLiteral("%1: %2").arg(command.section(u' ', 0, 0), QString::fromWCharArray(text));
        return false;
    }
    if (answer)
        *answer = QString::fromWCharArray(reply);
    return true;
}

qint64 number(const QString &alias, const char *item, QString &why)
{
    QString answer;
    if (!mci(QStringLiteral("status %1 %2").arg(alias, QLatin1String(item)), why, &answer))
        return -1;
    bool ok = false;
    const qint64 value = answer.toLongLong(&ok);
    return ok ? value : -1;
}

// What identifies a file's content for the kept devices: its size and the
// time it was last written.
struct FileStamp
{
    qint64 size = -1;
    quint64 written = 0;
    bool operator==(const FileStamp &) const = default;
};

// A regular file, opened without waiting on a device or a pipe: MCI itself
// would block the thread on one.
bool isDiskFile(const QString &path, FileStamp &stamp, QString &why)
{
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                    GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = QStringLiteral("cannot be opened (error %1)").arg(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    FILETIME written{};
    const bool disk = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)
                      && GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    stamp = {size.QuadPart, (quint64(written.dwHighDateTime) << 32) | written.dwLowDateTime};
    if (!disk)
        why = QStringLiteral("not a regular file");
    else if (size.QuadPart > cueMaxFileBytes)
        why = QStringLiteral("larger than %1 bytes").arg(cueMaxFileBytes);
    return disk && size.QuadPart <= cueMaxFileBytes;
}

// One MCI device, open on one file.
struct Device
{
    QString path;
    FileStamp stamp;
    QString alias;
    qint64 sampleFrames = 0;
};

void closeDevice(const Device &device)
{
    QString ignored;
    mci(QStringLiteral("close %1").arg(device.alias), ignored);
}

// The program has two cues; a few more files are kept open too, the oldest
// closed first.
constexpr std::size_t keptDevices = 4;

} // namespace

class MciCueOutput : public QObject, public CueOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PARKING_CUE_OUTPUT_IID)
    Q_INTERFACES(CueOutput)

public:
    bool open(const QString &path, QString &why) override
    {
        stop();
        current = nullptr;
        FileStamp stamp;
        const bool readable = isDiskFile(path, stamp, why);
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const Device &device) { return device.path == path; });
        if (same != kept.end()) {
            if (readable && same->stamp == stamp) {
                current = &*same;
                return true;
            }
            closeDevice(*same);
            kept.erase(same);
        }
        if (!readable)
            return false;
        Device device{path, stamp, QStringLiteral("parkingcue%1").arg(++made)};
        const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        if (!mci(QStringLiteral("open \"%1\" type waveaudio alias %2").arg(native, device.alias), why))
            return false;
        const qint64 length = mci(QStringLiteral("set %1 time format samples").arg(device.alias), why)
                                  ? number(device.alias, "length", why)
                                  : -1;
        const qint64 rate = length > 0 ? number(device.alias, "samplespersec", why) : -1;
        if (length <= 0 || rate <= 0) {
            if (why.isEmpty())
                why = QStringLiteral("holds no samples");
            closeDevice(device);
            return false;
        }
        device.sampleFrames = std::min(length, rate * cueMaxSeconds);
        if (kept.size() == keptDevices) {
            closeDevice(kept.front());
            kept.erase(kept.begin());
        }
        kept.push_back(device);
        current = &kept.back();
        return true;
    }

    // MCI starts the output as it takes the command, without waiting.
    bool sound(QDeadlineTimer deadline, QString &why) override
    {
        stop();
        if (!current) {
            why = QStringLiteral("no file open");
            return false;
        }
        if (deadline.hasExpired()) {
            why = QStringLiteral("not begun within %1 ms of its press").arg(cueBoundMs);
            return false;
        }
        playing = current;
        return mci(QStringLiteral("play %1 from 0 to %2").arg(current->alias).arg(current->sampleFrames), why);
    }

    void stop() override
    {
        QString ignored;
        if (playing)
            mci(QStringLiteral("stop %1").arg(std::exchange(playing, nullptr)->alias), ignored);
    }

    // Closes every device the program opened.
    void release() override
    {
        QString ignored;
        mci(QStringLiteral("close all"), ignored);
        kept.clear();
        current = playing = nullptr;
    }

private:
    std::list<Device> kept; // stays where it is while others come and go
    const Device *current = nullptr; // opened
    const Device *playing = nullptr; // sounded last, until stopped
    int made = 0;
};

#include "mci_cue_player.moc"
