// Which button gives which cue; the writes waiting for the sound thread, and
// how a new cue replaces the ones still waiting; and cue files that cannot be
// played: the player's decoder refuses them or takes only what holds sound,
// and the window's buttons go on working, with nothing blocking, crashing or
// asking the user anything.

#include "window_probe.h"

#include "sound/cue_files.h"
#include "sound/cue_queue.h"
#include "sound/decoded_sound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include "wav_header.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace {

QByteArray header(quint16 format, quint16 channels, quint32 rate, quint32 dataBytes)
{
    return QByteArray::fromStdString(wavHeader(format, channels, rate, dataBytes));
}

// A square wave, in 16-bit little-endian samples.
QByteArray tone(int frames)
{
    QByteArray data(2 * frames, '\0');
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(i % 100 < 50 ? 8000 : -8000, data.data() + 2 * i);
    return data;
}

// A compressed file that holds far more sound than a cue: a minute of eight
// channels at 192 kHz, which decodes to 184 MB.
void writeLongFlac(const QString &path)
{
    SF_INFO info{};
    info.samplerate = 192000;
    info.channels = 8;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY(file);
    std::vector<short> second(size_t(info.samplerate) * info.channels);
    for (size_t i = 0; i < second.size(); i += info.channels)
        second[i] = short((i / info.channels) % 64 < 32 ? 4000 : -4000);
    for (int s = 0; s < 60; ++s)
        QCOMPARE(sf_writef_short(file, second.data(), info.samplerate), sf_count_t(info.samplerate));
    sf_close(file);
}

// What the sound thread takes, as "Stop Close name:f Open Sound".
QString drained(CueQueue &queue)
{
    QStringList taken;
    while (auto next = queue.take())
        taken << (next->kind == SoundCommand::FileName
                      ? u"name:"_s + next->fileName
                      : QString::fromLatin1(SoundCommand::names[next->kind]));
    return taken.join(u' ');
}

} // namespace

class CuesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(home); }

    void init() { cleanup(); }
    void cleanup()
    {
        for (const char *name : {"pinpon.wav", "endpinpon.wav"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    }

    void eachButtonGivesItsCue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // heard at each press; none where empty
        QTest::newRow("reset") << u"Command2"_s << u"pinpon.wav"_s;
        QTest::newRow("HELP") << u"Command21"_s << u"pinpon.wav"_s;
        QTest::newRow("quit") << u"Command3"_s << u"endpinpon.wav"_s;
        for (int n = 1; n <= 20; ++n)
            if (n != 2 && n != 3)
                QTest::newRow(qPrintable(u"Command%1"_s.arg(n))) << u"Command%1"_s.arg(n) << QString();
    }

    // Each press is heard once, the die's buttons pressed while the die lets them be.
    void eachButtonGivesItsCue()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QStringList heard;
        auto form = startedWindow(&heard);
        for (int press = 1; press <= 2; ++press) {
            if (name == u"Command1")
                clickButton(form.get(), "Command4");
            if (name == u"Command3")
                answerQuitQuestion(u"no"_s);
            clickButton(form.get(), name);
            if (name == u"Command4")
                clickButton(form.get(), "Command1");
        }
        const QStringList twice = file.isEmpty() ? QStringList() : QStringList{file, file};
        QCOMPARE(heard, twice);
    }

    void waitingWritesComeOutInOrder_data()
    {
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QString>("taken");
        QTest::newRow("one cue") << QStringList{"pinpon.wav"} << "Stop Close name:pinpon.wav Open Sound";
        QTest::newRow("three cues while the thread is held up: the newest alone")
            << QStringList{"pinpon.wav", "endpinpon.wav", "pinpon.wav"}
            << "Stop Close name:pinpon.wav Open Sound";
        QTest::newRow("the newest of two different files")
            << QStringList{"pinpon.wav", "endpinpon.wav"} << "Stop Close name:endpinpon.wav Open Sound";
    }

    void waitingWritesComeOutInOrder()
    {
        QFETCH(QStringList, cues);
        QFETCH(QString, taken);
        CueQueue queue;
        for (const QString &file : cues) // each as the window writes it
            for (SoundCommand::Kind kind : {SoundCommand::Stop, SoundCommand::Close, SoundCommand::FileName,
                                            SoundCommand::Open, SoundCommand::Sound})
                queue.push({kind, kind == SoundCommand::FileName ? file : QString(), 0});
        QCOMPARE(drained(queue), taken);
    }

    // A file name set before a "Stop" stays set, as it would on a device that
    // carried every write out; the commands before the "Stop" go.
    void aFileNameSetBeforeAStopStaysSet()
    {
        CueQueue queue;
        for (SoundCommand::Kind kind : {SoundCommand::Open, SoundCommand::Sound})
            queue.push({kind, {}, 0});
        queue.push({SoundCommand::FileName, u"endpinpon.wav"_s, 0});
        for (SoundCommand::Kind kind : {SoundCommand::Stop, SoundCommand::Close, SoundCommand::Open})
            queue.push({kind, {}, 0});
        QCOMPARE(drained(queue), u"name:endpinpon.wav Stop Close Open"_s);
    }

    // The player's decoder, given a named pipe no one writes to: it must answer
    // at once, not wait for a writer.
    void namedPipeIsNeverWaitedFor()
    {
        placeCue(u"named pipe"_s);
        auto opening = std::async(std::launch::async, [&] {
            DecodedSound sound;
            QString why;
            return decodeSound(cuePath(), sound, why);
        });
        if (opening.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            // Lets the stuck open go on, so that the test can end.
            const int writer = ::open(QFile::encodeName(cuePath()).constData(), O_WRONLY | O_NONBLOCK);
            opening.wait();
            ::close(writer);
            QFAIL("opening a named pipe waited for a writer");
        }
        QVERIFY(!opening.get());
    }

    void longManyChannelFileIsCappedOffTheWindowsThread()
    {
        writeLongFlac(cuePath());
        auto form = startedWindow();
        QElapsedTimer clock;
        clock.start();
        clickButton(form.get(), "Command21");
        QVERIFY2(clock.elapsed() < 200, qPrintable(u"HELP took %1 ms"_s.arg(clock.elapsed())));
        QVERIFY(form->helpWindow() && form->helpWindow()->isVisible());
        DecodedSound sound;
        QString why;
        QVERIFY2(decodeSound(cuePath(), sound, why), qPrintable(why));
        // 16 MiB of samples: five and a half seconds of the eight channels.
        QCOMPARE(sound.frames(), 16 * 1024 * 1024 / (8 * 2));
    }

    void decoderTakesWhatHoldsSound_data()
    {
        // The frames the player is given: the part of the file that really holds
        // sound, or none where it refuses the file.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("frames");
        QTest::newRow("good") << "good" << 4410;
        QTest::newRow("header claims 4 GiB") << "header claims 4 GiB" << 100;
        QTest::newRow("truncated") << "truncated"
                                   << ((44 + 2 * 4410) / 3 - 44) / 2; // a third, less the header
        for (const char *kind :
             {"empty", "random bytes", "header only", "zero channels", "zero sample rate", "unknown encoding",
              "not a sound", "directory", "dangling link", "named pipe"})
            QTest::newRow(kind) << kind << 0;
    }

    void decoderTakesWhatHoldsSound()
    {
        QFETCH(QString, kind);
        QFETCH(int, frames);
        placeCue(kind);
        DecodedSound sound;
        QString why;
        QCOMPARE(decodeSound(cuePath(), sound, why), frames > 0);
        QVERIFY(frames > 0 || !why.isEmpty());
        QCOMPARE(sound.frames(), frames);
    }

    void buttonsKeepWorkingWithABadCue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        for (const char *kind : {"empty", "random bytes", "header claims 4 GiB", "zero channels", "directory",
                                 "dangling link", "named pipe"})
            for (const char *name : {"Command2", "Command21", "Command3"})
                QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1String(kind), QLatin1String(name))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(name);
    }

    void buttonsKeepWorkingWithABadCue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        placeCue(kind);
        placeCue(kind, u"endpinpon.wav"_s);
        auto form = startedWindow();
        if (name == u"Command3")
            answerQuitQuestion(u"no"_s);
        QElapsedTimer clock;
        clock.start();
        clickButton(form.get(), name);
        // No message box is left up: only the window, and HELP's window after HELP.
        QSet<QWidget *> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                windows.insert(window);
        QSet<QWidget *> expected{form.get()};
        if (name == u"Command21")
            expected.insert(form->helpWindow());
        QCOMPARE(windows, expected);
        // The window goes on answering: the die's first tick comes at once.
        clickButton(form.get(), "Command4");
        QTRY_VERIFY_WITH_TIMEOUT(form->animFace != 1, 100);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(u"%1 ms"_s.arg(clock.elapsed())));
        clickButton(form.get(), "Command1");
        QCOMPARE(form->isVisible(), true);
    }

private:
    void placeCue(const QString &kind, const QString &name = u"pinpon.wav"_s)
    {
        const QString path = folder.filePath(name);
        const QByteArray good = header(1, 1, 44100, 2 * 4410) + tone(4410);
        QByteArray noise(4096, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        const QHash<QString, QByteArray> contents{
            {u"good"_s, good},
            {u"empty"_s, {}},
            {u"random bytes"_s, noise},
            {u"header claims 4 GiB"_s, header(1, 1, 44100, 0xfffffff0u) + tone(100)},
            {u"truncated"_s, good.left(good.size() / 3)},
            {u"header only"_s, good.left(30)},
            {u"zero channels"_s, header(1, 0, 44100, 2 * 4410) + tone(4410)},
            {u"zero sample rate"_s, header(1, 1, 0, 2 * 4410) + tone(4410)},
            {u"unknown encoding"_s, header(0x1234, 1, 44100, 2 * 4410) + tone(4410)},
            {u"not a sound"_s, "これは音ではありません。\n"},
        };
        QFile file(path);
        if (contents.contains(kind))
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents[kind]) == contents[kind].size());
        else if (kind == u"directory")
            QVERIFY(QDir(folder.path()).mkdir(name));
        else if (kind == u"dangling link")
            QVERIFY(QFile::link(folder.filePath(u"gone.wav"_s), path));
        else if (kind == u"named pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QFAIL("unknown kind of cue");
    }

    QString cuePath() const { return folder.filePath(u"pinpon.wav"_s); }

    QTemporaryDir folder;
    QString home;
};

PARKING_TEST_MAIN(CuesTest)
#include "test_cues.moc"
