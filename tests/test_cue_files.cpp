// Where a cue file is looked for: a name that cannot be used in one place
// never hides the file in the next. Run as an ordinary user, since root may
// read any file: as root, the test first becomes "nobody".

#include "sound/cue_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Each test runs inside a fresh temporary folder made the current one, so the first place
// locateCue tries is the test's own cuePath; cleanup clears that path between rows.
class CueFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Root may read any file, so the "unreadable" row would prove nothing; the group is
        // dropped before the user, since after setuid the process could no longer change its
        // group.
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                QSKIP("running as root, and could not become an ordinary user: unreadable files cannot be "
                      "tested");
        }
        // Made after the drop of rights, so the ordinary user owns the folder and may write and
        // change permissions in it.
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/cue-files-XXXXXX"_s);
        QVERIFY(folder->isValid());
        home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder->path()));
    }

    void cleanupTestCase() { QDir::setCurrent(home); }
    void cleanup()
    {
        // A row may leave a file, link, pipe or folder here; unlink and rmdir are both tried and
        // the one that does not fit simply fails.
        const QByteArray path = QFile::encodeName(cuePath());
        ::unlink(path.constData());
        ::rmdir(path.constData());
        // Unset so later tests see the default data folders again.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }

    void unusableNameGoesOnToTheNextPlace_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"unreadable", "folder", "dangling link", "named pipe"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void unusableNameGoesOnToTheNextPlace()
    {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(cuePath());
        if (kind == u"unreadable") {
            QFile file(cuePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("RIFF");
            file.close();
            // Only write permission is left, so the file exists with content but cannot be read.
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
            QVERIFY(!QFileInfo(cuePath()).isReadable());
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(cuePath()));
        } else if (kind == u"dangling link") {
            // The target gone.wav is never made, so the link exists and leads nowhere.
            QVERIFY(QFile::link(folder->filePath(u"gone.wav"_s), cuePath()));
        } else {
            // A pipe with no writer: reading it would wait, so the search must pass it over.
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        }
        // The search goes on past it, to the program's folder and beyond.
        QStringList looked;
        const QString found = locateCue(u"pinpon.wav"_s, &looked);
        QVERIFY(found != cuePath());
        // The list of places tried keeps their order; more than one entry shows the search went on
        // past the current folder.
        QCOMPARE(looked.first(), cuePath());
        QVERIFY2(looked.size() > 1, qPrintable(looked.join(u' ')));
    }

    void readableFileInTheCurrentFolderComesFirst()
    {
        QFile file(cuePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An empty but readable file is found: the search looks for a usable file, not for its
        // content.
        QCOMPARE(locateCue(u"pinpon.wav"_s), cuePath());
        QVERIFY(locateCue(u"no-such-cue.wav"_s).isEmpty());
        QVERIFY(locateCue(QString()).isEmpty());
    }

    void dataFoldersComeBeforeThePackagesOwn_data()
    {
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("tried");
        // The current folder and the program's are tried first; the build's own
        // chime waits in the package's folder after the data folders.
        QTest::newRow("data home before the data dirs")
            << QStringList{u"home"_s, u"dir1"_s, u"dir2"_s} << u"home"_s << 3;
        // With the file only in dir2, five places are tried: current folder, program folder, data
        // home, dir1, dir2.
        QTest::newRow("each data dir in turn") << QStringList{u"dir2"_s} << u"dir2"_s << 5;
    }

    void dataFoldersComeBeforeThePackagesOwn()
    {
        QFETCH(QStringList, placed);
        QFETCH(QString, found);
        QFETCH(int, tried);
        // A separate temporary tree, so no data folder shares the current folder's path.
        QTemporaryDir data(QDir::tempPath() + u"/cue-data-XXXXXX"_s);
        const auto sounds
            = [&](const QString &folder) { return data.filePath(folder + u"/parking-dice/sounds"_s); };
        for (const QString &folder : placed) {
            QVERIFY(QDir().mkpath(sounds(folder)));
            QFile file(sounds(folder) + u"/pinpon.wav"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath(u"home"_s)));
        // The data dirs are joined by a colon, as the XDG base directory rules read them.
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(data.filePath(u"dir1"_s) + u':' + data.filePath(u"dir2"_s)));
        QStringList looked;
        QCOMPARE(locateCue(u"pinpon.wav"_s, &looked), sounds(found) + u"/pinpon.wav"_s);
        QCOMPARE(looked.size(), tried);
    }

private:
    QString cuePath() const { return folder->filePath(u"pinpon.wav"_s); }

    std::unique_ptr<QTemporaryDir> folder;
    QString home;
};

QTEST_GUILESS_MAIN(CueFilesTest)
#include "test_cue_files.moc"
