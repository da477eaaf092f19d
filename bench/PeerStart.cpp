// From the start of the process to its text shown: Zarn with a pair on its command line (a
// joystick file and its macro file, a quarter of its size), colouring on, against FeatherPad (a Qt
// editor users pick instead) given the same joystick file. Rows: the joystick file's size.
//
// Run on a shown X display with a window manager (scripts/bench.sh, or DISPLAY=:N with openbox):
// both programs are watched from outside by the same rule. Each program is first started, not
// timed, twice: once with the file, once with the same file whose first line is empty; when each
// has settled (the window unchanged but for the caret, the process idle), the pixels that differ
// between the two are the file's first line as that program shows it. A timed start counts from
// just before the process starts to the first look at its window (found by _NET_WM_PID) that shows
// those pixels (9 in 10 of them as settled: for Zarn, coloured): a window mapped blank, an empty
// document or a placeholder does not count.
//
// Every start gets a program folder (ZARN_HOME) and an XDG_CONFIG_HOME of its own, so neither
// restores a session. Zarn's folder is a copy of one it has started in once (its shipped files
// provided, Zarn.ini completed), as a returning user's is; its options are the defaults but for
// the welcome, the tip of the day and a single file only on the command line, and its colours are
// the scheme a first start writes (the read defaults are one colour for text and background).
// Starts alternate between the programs, in turn first; ZARN_PEER_RUNS sets their number per
// program (7). ZARN_PEER_SHOTS names a folder for the settled windows' pictures (PNG), to check
// what was taken as the first line, and the window of a start whose text never showed.
// FEATHERPAD names the peer's executable (/usr/bin/featherpad).
#include "support/EditorBench.h"

#include <QImage>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

using namespace bench;

namespace {

constexpr qint64 Patience = 120000; // ms: far beyond any start measured
constexpr qsizetype KB = 1024;
constexpr qsizetype MB = 1024 * KB;
constexpr int CaretPixels = 200;    // pixels a blinking caret may change between two looks
constexpr double Shown = 0.9;       // share of the first line's pixels that must be as settled

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0; // a window that goes or is not viewable yet: the look fails and is taken again
}

struct Picture {
    int width = 0, height = 0;
    std::vector<quint32> px;
    quint32 at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
    bool sameSize(const Picture &o) const { return width == o.width && height == o.height; }
};

class Display11 {
public:
    Display11()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            return;
        XSetErrorHandler(ignoreXErrors);
        m_root = DefaultRootWindow(m_dpy);
        m_clientList = XInternAtom(m_dpy, "_NET_CLIENT_LIST", False);
        m_pid = XInternAtom(m_dpy, "_NET_WM_PID", False);
    }
    ~Display11()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    // A display with a window manager; one just started is given a few seconds to come up.
    bool ok() const
    {
        QElapsedTimer t;
        t.start();
        while (m_dpy && !hasWindowManager() && t.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return m_dpy && hasWindowManager();
    }

    // The program's largest viewable top-level window, as the window manager lists them.
    std::optional<Window> windowOf(qint64 pid) const
    {
        std::optional<Window> best;
        int bestArea = 0;
        for (Window w : clients()) {
            if (cardinal(w, m_pid) != std::optional<long>(long(pid)))
                continue;
            XWindowAttributes a{};
            if (!XGetWindowAttributes(m_dpy, w, &a) || a.map_state != IsViewable)
                continue;
            if (a.width * a.height > bestArea) {
                bestArea = a.width * a.height;
                best = w;
            }
        }
        return best;
    }

    // The window's pixels in r (the whole window when r is empty); none while it cannot be read.
    std::optional<Picture> look(Window w, QRect r = {}) const
    {
        if (r.isEmpty()) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(m_dpy, w, &a) || a.map_state != IsViewable)
                return std::nullopt;
            r = QRect(0, 0, a.width, a.height);
        }
        XImage *img = XGetImage(m_dpy, w, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
        if (!img)
            return std::nullopt;
        Picture p;
        p.width = r.width();
        p.height = r.height();
        p.px.resize(size_t(p.width) * size_t(p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.px[size_t(y) * size_t(p.width) + size_t(x)] = quint32(XGetPixel(img, x, y)) & 0xffffffu;
        XDestroyImage(img);
        return p;
    }

private:
    bool hasWindowManager() const
    {
        return cardinal(m_root, XInternAtom(m_dpy, "_NET_SUPPORTING_WM_CHECK", False)).has_value();
    }
    std::vector<Window> clients() const
    {
        std::vector<Window> out;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_dpy, m_root, m_clientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success && data) {
            if (format == 32)
                out.assign(reinterpret_cast<Window *>(data), reinterpret_cast<Window *>(data) + count);
            XFree(data);
        }
        return out;
    }
    std::optional<long> cardinal(Window w, Atom property) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::optional<long> out;
        if (XGetWindowProperty(m_dpy, w, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data)
                == Success && data) {
            if (format == 32 && count == 1)
                out = *reinterpret_cast<long *>(data);
            XFree(data);
        }
        return out;
    }

    Display *m_dpy = nullptr;
    Window m_root = 0;
    Atom m_clientList = 0, m_pid = 0;
};

int differing(const Picture &a, const Picture &b)
{
    if (!a.sameSize(b))
        return a.width * a.height + 1;
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        n += a.px[i] != b.px[i];
    return n;
}

struct Program {
    const char *name;
    QString executable;
    bool zarn;
};

// One start of a program: its own folders, its process; ended when this goes.
class Start {
public:
    Start(const Program &program, const QString &file, const QString &warmHome, const QString &scratch)
    {
        static int count = 0;
        m_folder = scratch + QStringLiteral("/start%1").arg(++count);
        QDir().mkpath(m_folder + QStringLiteral("/config"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder + QStringLiteral("/config"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("ZARN_BENCH_CHILD"));
        QStringList args;
        if (program.zarn) {
            const QString home = m_folder + QStringLiteral("/home");
            copyFolder(warmHome, home);
            env.insert(QStringLiteral("ZARN_HOME"), home);
        } else {
            args << QStringLiteral("--standalone");
        }
        if (!file.isEmpty())
            args << file;
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_since.start();
        m_process.start(program.executable, args);
        m_process.waitForStarted(); // the state is not followed otherwise: no event loop runs here
    }
    ~Start()
    {
        stop();
        QDir(m_folder).removeRecursively();
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    qint64 pid() const { return m_process.processId(); }
    bool running()
    {
        m_process.waitForFinished(0); // takes note of an end
        return m_process.state() == QProcess::Running;
    }
    const QElapsedTimer &since() const { return m_since; }
    QString home() const { return m_folder + QStringLiteral("/home"); }

private:
    static void copyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        const QDir source(from);
        for (const QFileInfo &e : source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (e.isDir())
                copyFolder(e.filePath(), to + u'/' + e.fileName());
            else if (!e.fileName().endsWith(QStringLiteral(".lock")))
                QFile::copy(e.filePath(), to + u'/' + e.fileName());
        }
    }

    QString m_folder;
    QProcess m_process;
    QElapsedTimer m_since;
};

// Until the program's window has settled: unchanged but for the caret for a second and a half while
// the process used hardly any processor time. Its picture, or none.
std::optional<Picture> settledWindow(const Display11 &x, Start &s)
{
    std::optional<Picture> last;
    QElapsedTimer quiet;
    std::optional<qint64> ticksAtQuiet;
    while (s.since().elapsed() < Patience && s.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::optional<Window> w = x.windowOf(s.pid());
        std::optional<Picture> now = w ? x.look(*w) : std::nullopt;
        const std::optional<qint64> ticks = processorTicks(s.pid());
        if (!now || !ticks) {
            last.reset();
            continue;
        }
        if (!last || differing(*last, *now) > CaretPixels) {
            last = now;
            quiet.start();
            ticksAtQuiet = ticks;
            continue;
        }
        // Idle: under 2% of a processor over the quiet time (the caret's blinking costs little).
        if (quiet.elapsed() >= 1500 && double(*ticks - *ticksAtQuiet) * 1000.0 / double(sysconf(_SC_CLK_TCK))
                                           < quiet.elapsed() * 0.02)
            return now;
        if (quiet.elapsed() >= 1500) {
            quiet.start();
            ticksAtQuiet = ticks;
        }
    }
    return std::nullopt;
}

// The file's first line as the program shows it: where its settled window with the file differs
// from its settled window with the first line empty. Other things may differ too (a colour shown
// for the caret's place, a clock): of the bands of rows holding differences, the widest.
struct FirstLine {
    QRect box;                                  // in the window
    std::vector<std::pair<int, quint32>> glyph; // pixel index in the box, colour
    QSize window;
};

std::optional<FirstLine> firstLineOf(const Picture &withLine, const Picture &without)
{
    if (!withLine.sameSize(without))
        return std::nullopt;
    const int w = withLine.width, h = withLine.height;
    const auto differs = [&](int x, int y) { return withLine.at(x, y) != without.at(x, y); };
    const auto rowDiffers = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (differs(x, y))
                return true;
        return false;
    };
    std::optional<QRect> widest;
    for (int y = 0; y < h;) {
        if (!rowDiffers(y)) {
            ++y;
            continue;
        }
        // Rows of one line of text may have a row or two without ink between them (an 'i' and its dot).
        const int top = y;
        int bottom = y, gap = 0;
        for (++y; y < h && gap <= 2; ++y) {
            if (rowDiffers(y)) {
                bottom = y;
                gap = 0;
            } else {
                ++gap;
            }
        }
        int left = w, right = -1;
        for (int row = top; row <= bottom; ++row)
            for (int x = 0; x < w; ++x)
                if (differs(x, row)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const QRect band(QPoint(left, top), QPoint(right, bottom));
        if (!widest || band.width() > widest->width())
            widest = band;
    }
    if (!widest)
        return std::nullopt;
    FirstLine line;
    line.box = *widest;
    line.window = QSize(w, h);
    for (int y = line.box.top(); y <= line.box.bottom(); ++y)
        for (int x = line.box.left(); x <= line.box.right(); ++x)
            if (differs(x, y))
                line.glyph.emplace_back((y - line.box.top()) * line.box.width() + (x - line.box.left()), withLine.at(x, y));
    // A caret alone is no line of text.
    if (line.glyph.size() < 100 || line.box.width() < 100)
        return std::nullopt;
    return line;
}

void savePicture(const Picture &p, const QString &path)
{
    QImage img(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            img.setPixel(x, y, p.at(x, y) | 0xff000000u);
    img.save(path);
}

// From the start to the first look that shows the first line; none after the time-out.
std::optional<double> timedStart(const Display11 &x, const Program &program, const QString &file,
                                 const FirstLine &line, const QString &warmHome, const QString &scratch)
{
    Start s(program, file, warmHome, scratch);
    Window w = 0;
    bool windowSeen = false;
    double best = 0; // the largest share of the first line's pixels seen
    while (s.since().elapsed() < Patience && s.running()) {
        if (!w)
            w = x.windowOf(s.pid()).value_or(0);
        if (w) {
            windowSeen = true;
            if (const std::optional<Picture> p = x.look(w, line.box)) {
                size_t same = 0;
                for (const auto &[i, colour] : line.glyph)
                    same += p->px[size_t(i)] == colour;
                const double share = double(same) / double(line.glyph.size());
                if (share >= Shown)
                    return milliseconds(s.since());
                best = std::max(best, share);
            } else {
                w = 0; // gone or unmapped: found again
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (const QString shots = qEnvironmentVariable("ZARN_PEER_SHOTS"); !shots.isEmpty() && w)
        if (const std::optional<Picture> p = x.look(w))
            savePicture(*p, shots + QStringLiteral("/%1-no-text.png").arg(program.name));
    std::fprintf(stderr, "%s: no text after %.0f ms (%s; at best %.0f%% of the first line)\n", program.name,
                 milliseconds(s.since()), !s.running() ? "the process ended" : windowSeen ? "its window was seen" : "no window",
                 best * 100);
    return std::nullopt;
}

QByteArray firstLineText()
{
    return "Rem Throttle and stick for the long night sortie, all buttons\r\n";
}

struct Files {
    QString joystick, blankJoystick; // the same name in two folders
};

Files writeFiles(const QString &folder, qsizetype size)
{
    const QByteArray rest = joystickBytes(size);
    const QByteArray macro = macroBytes(size / 4);
    Files f;
    for (const bool blank : {false, true}) {
        const QString dir = folder + (blank ? QStringLiteral("/blank") : QStringLiteral("/file"));
        QDir().mkpath(dir);
        QFile j(dir + QStringLiteral("/sortie.b50")), m(dir + QStringLiteral("/sortie.m50"));
        j.open(QIODevice::WriteOnly);
        j.write((blank ? QByteArray("\r\n") : firstLineText()) + rest);
        m.open(QIODevice::WriteOnly);
        m.write(macro);
        (blank ? f.blankJoystick : f.joystick) = j.fileName();
    }
    return f;
}

// A program folder Zarn has started in once: shipped files provided, Zarn.ini completed.
bool warmUpHome(const Display11 &x, const Program &zarn, const QString &docs, const QString &scratch,
                const QString &warmHome)
{
    const QString seed = scratch + QStringLiteral("/seed");
    QDir().mkpath(seed);
    QFile ini(seed + QStringLiteral("/Zarn.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // The colour scheme a first start without the controller's software writes.
    ini.write("[FileLocations]\r\nFirstTimeUsed= 0\r\nShowTips=0\r\nProgramFilesPath=" + docs.toUtf8() + "/\r\n"
              "[Miscellaneous]\r\nOpenSingleFileOnly=0\r\n"
              "[Colours]\r\nBackgroundColour=14285565\r\nBTNColour=16711680\r\nSlashColour=255\r\n"
              "RAWColour=32768\r\nMiscellaneousColour=12615680\r\nMacroBackgroundColour=16645091\r\n"
              "RemStatements=8421504\r\nTextFontName=Arial\r\nTextFontSize=8\r\nTextFontBold=0\r\n");
    ini.close();
    Start s(zarn, {}, seed, scratch);
    const bool settled = settledWindow(x, s).has_value();
    s.stop();
    return settled && QDir().rename(s.home(), warmHome);
}

std::optional<FirstLine> calibrate(const Display11 &x, const Program &program, const Files &files,
                                   const QString &warmHome, const QString &scratch, const QString &shots)
{
    std::optional<Picture> with, without;
    {
        Start s(program, files.joystick, warmHome, scratch);
        with = settledWindow(x, s);
    }
    {
        Start s(program, files.blankJoystick, warmHome, scratch);
        without = settledWindow(x, s);
    }
    if (!with || !without)
        return std::nullopt;
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        savePicture(*with, shots + QStringLiteral("/%1-%2-file.png").arg(program.name).arg(with->width));
        savePicture(*without, shots + QStringLiteral("/%1-%2-blank.png").arg(program.name).arg(with->width));
    }
    return firstLineOf(*with, *without);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PeerStart(benchmark::State &state)
{
    Display11 x;
    if (!x.ok()) {
        state.SkipWithError("no X display with a window manager (DISPLAY)");
        return;
    }
    const Program zarn{"zarn", QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zarn"), true};
    const QString peerPath = qEnvironmentVariableIsEmpty("FEATHERPAD") ? QStringLiteral("/usr/bin/featherpad")
                                                                        : qEnvironmentVariable("FEATHERPAD");
    const Program peer{"featherpad", peerPath, false};
    if (!QFileInfo(peerPath).isExecutable()) {
        state.SkipWithError("FeatherPad is not installed");
        return;
    }
    const int runs = qEnvironmentVariableIsEmpty("ZARN_PEER_RUNS") ? 7 : std::max(1, qEnvironmentVariableIntValue("ZARN_PEER_RUNS"));
    const QString shots = qEnvironmentVariable("ZARN_PEER_SHOTS");
    QTemporaryDir dir;
    const QString scratch = dir.path();
    const QString docs = scratch + QStringLiteral("/docs");
    const Files files = writeFiles(docs, state.range(0));
    const QString warmHome = scratch + QStringLiteral("/warm");
    if (!warmUpHome(x, zarn, docs + QStringLiteral("/file"), scratch, warmHome)) {
        state.SkipWithError("Zarn's window did not settle");
        return;
    }
    std::optional<FirstLine> lines[2];
    const Program *programs[2] = {&zarn, &peer};
    for (int p = 0; p < 2; ++p) {
        lines[p] = calibrate(x, *programs[p], files, warmHome, scratch, shots);
        if (!lines[p]) {
            state.SkipWithError((std::string(programs[p]->name) + ": no first line of text was found").c_str());
            return;
        }
        std::fprintf(stderr, "%s: first line at %d,%d %dx%d (%zu pixels) in a %dx%d window\n", programs[p]->name,
                     lines[p]->box.x(), lines[p]->box.y(), lines[p]->box.width(), lines[p]->box.height(),
                     lines[p]->glyph.size(), lines[p]->window.width(), lines[p]->window.height());
    }
    std::vector<double> times[2];
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            for (int k = 0; k < 2; ++k) {
                const int p = (run + k) % 2; // in turn first
                const std::optional<double> t = timedStart(x, *programs[p], files.joystick, *lines[p], warmHome, scratch);
                if (!t) {
                    state.SkipWithError((std::string(programs[p]->name) + ": the text was not shown").c_str());
                    return;
                }
                times[p].push_back(*t);
            }
        }
        state.SetIterationTime(median(times[0]) / 1000.0);
    }
    const auto minOf = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    state.counters["zarn_min_ms"] = minOf(times[0]);
    state.counters["zarn_median_ms"] = median(times[0]);
    state.counters["peer_min_ms"] = minOf(times[1]);
    state.counters["peer_median_ms"] = median(times[1]);
    state.counters["ratio_min"] = minOf(times[0]) / minOf(times[1]);
    state.counters["ratio_median"] = median(times[0]) / median(times[1]);
}
BENCHMARK(PeerStart)->Arg(64 * KB)->Arg(4 * MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
