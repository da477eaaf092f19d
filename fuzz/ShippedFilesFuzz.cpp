// libFuzzer target for bringing the shipped files into a program folder that others may share:
// the input plays a sequence of states of the program folder (files the user changed or removed,
// links at a shipped name or as a folder on the way, FIFOs, hard links, folders where files
// belong, a record of the copies with any bytes) and of the shipped folder (new versions), and
// starts the copy in between. After each start a model of what may be written is checked:
//   - nothing outside the program folder changes (bytes, times, existence, link targets), nothing
//     there is even opened (inotify), and no FIFO in the folder is opened;
//   - a shipped name gets only the bytes shipped now, and only when it was missing and never
//     listed in the record, or held bytes the record lists as copied for it (the user's own file
//     and a file the user removed are left alone); a link, FIFO or folder at a name stays;
//   - the record lists every copy made and keeps what it listed, or the start says it failed;
//   - a start after one that failed nowhere writes nothing.
// The call must return: a FIFO opened for reading, or a link to /dev/zero followed, hangs it.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_ShippedFilesFuzz
//   build-fuzz/bin/fuzz_ShippedFilesFuzz -max_len=512 -timeout=10
//
// Input: steps of three bytes (what, where, how), where being one of the four shipped names, the
// three folders on their way, or the record; see step() below.
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The names the program may write: those of the manifest that stay inside the folder.
const std::array<std::string, 4> Names = {"Tips.txt", "help/a.htm", "help/sub/b c.htm", "Templates/t.txt"};
const std::array<std::string, 3> Folders = {"help", "help/sub", "Templates"};
const std::string Record = "shipped-files.lst";
constexpr int Slots = 8; // the names, the folders, the record

[[noreturn]] void finding(const std::string &what)
{
    fprintf(stderr, "finding: %s\n", what.c_str());
    abort();
}

std::string slotPath(int slot)
{
    if (slot < 4)
        return Names[size_t(slot)];
    if (slot < 7)
        return Folders[size_t(slot - 4)];
    return Record;
}

std::string shippedBytes(int name, int version)
{
    return "shipped " + Names[size_t(name)] + " version " + std::to_string(version) + "\n";
}

std::string userBytes(int k)
{
    return "the user's own text " + std::to_string(k) + "\n";
}

std::string sha1(const std::string &bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

struct Places {
    std::string base, home, shipped, outside;
};

const Places &places()
{
    // In memory where there is such a folder: every copy is synced.
    static const QString tmp = QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(tmp + QStringLiteral("/zarn-shipped-XXXXXX"));
    static const Places p = [] {
        if (!dir.isValid())
            finding("no temporary folder");
        const std::string base = dir.path().toStdString();
        return Places{base, base + "/home", base + "/shipped", base + "/outside"};
    }();
    return p;
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        finding("setup: cannot write " + path);
    ::close(fd);
}

std::optional<std::string> readBytes(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    return bytes;
}

void removeTree(const std::string &path)
{
    std::error_code ec;
    fs::remove_all(path, ec); // links are removed, never followed
}

// What the tree below a folder holds, links not followed.
struct Node {
    mode_t mode = 0;
    ino_t ino = 0;
    timespec mtime{};
    std::string bytes; // a regular file's bytes, a link's target
    bool sameAs(const Node &o, bool folderTimes) const
    {
        if (mode != o.mode || ino != o.ino)
            return false;
        if (S_ISDIR(mode) && !folderTimes)
            return true;
        return mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec && bytes == o.bytes;
    }
};
using Tree = std::map<std::string, Node>;

void walk(const std::string &root, const std::string &rel, Tree &tree)
{
    const std::string path = rel.empty() ? root : root + "/" + rel;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    Node n{st.st_mode, st.st_ino, st.st_mtim, {}};
    if (S_ISREG(st.st_mode)) {
        n.bytes = readBytes(path).value_or("<unreadable>");
    } else if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        n.bytes = fs::read_symlink(path, ec).string();
    }
    tree[rel] = n;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        for (const fs::directory_entry &e : fs::directory_iterator(path, ec))
            walk(root, (rel.empty() ? "" : rel + "/") + e.path().filename().string(), tree);
    }
}

Tree treeOf(const std::string &root)
{
    Tree t;
    walk(root, "", t);
    return t;
}

// The record as its form is documented: one "<sha1> <name>" a line; blanks and a CR at a line's
// ends are no part of it. Every digest a name is listed with counts.
using Claims = std::map<std::string, std::set<std::string>>;
Claims claimsOf(const std::string &bytes)
{
    Claims claims;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        const char *space = " \t\r\n\v\f";
        const size_t first = line.find_first_not_of(space);
        line = first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(space) - first + 1);
        const size_t blank = line.find(' ');
        if (blank != std::string::npos && blank > 0)
            claims[line.substr(blank + 1)].insert(line.substr(0, blank));
        start = end + 1;
    }
    return claims;
}

// The state the input builds up.
struct World {
    std::array<int, 4> version{}; // of each shipped name; 3: not shipped
    bool lastStartFailed = false;
};

std::optional<std::string> shippedNow(const World &w, int name)
{
    if (w.version[size_t(name)] > 2)
        return std::nullopt;
    return shippedBytes(name, w.version[size_t(name)]);
}

void ship(World &w, int name, int version)
{
    w.version[size_t(name)] = version;
    const std::string path = places().shipped + "/" + Names[size_t(name)];
    if (version > 2)
        ::unlink(path.c_str());
    else
        writeBytes(path, shippedBytes(name, version));
}

void reset(World &w)
{
    const Places &p = places();
    for (const std::string &d : {p.home, p.shipped, p.outside})
        removeTree(d);
    for (const std::string &d : {p.home, p.shipped + "/help/sub", p.shipped + "/Templates", p.outside + "/copies",
                                 p.outside + "/h/sub", p.outside + "/empty"}) {
        std::error_code ec;
        fs::create_directories(d, ec);
    }
    // The manifest also names what would leave the folder, and a name shipped twice.
    std::string manifest;
    for (const std::string &n : Names)
        manifest += n + "\n";
    manifest += "../outside/o.txt\n" + p.outside + "/o.txt\nhelp/../../outside/o.txt\n./Tips.txt\nhelp//a.htm\r\n"
                "Templates\\t.txt\n  Tips.txt  \nnot-shipped.txt\n\n";
    writeBytes(p.shipped + "/shipped-files.txt", manifest);
    writeBytes(p.shipped + "/not-shipped.txt.x", "x");
    w = World{};
    for (int i = 0; i < 4; ++i)
        ship(w, i, 0);
    // Outside: a file, copies of every version as they would be copied, a folder laid out as
    // help/ with copies in it, an empty folder, a FIFO, and a record listing the copies.
    writeBytes(p.outside + "/o.txt", "outside\n");
    std::string record;
    for (int i = 0; i < 4; ++i) {
        for (int v = 0; v < 3; ++v)
            writeBytes(p.outside + "/copies/" + std::to_string(i) + "-" + std::to_string(v), shippedBytes(i, v));
        record += sha1(shippedBytes(i, 0)) + " " + Names[size_t(i)] + "\n";
    }
    writeBytes(p.outside + "/h/a.htm", shippedBytes(1, 0));
    writeBytes(p.outside + "/h/sub/b c.htm", shippedBytes(2, 0));
    writeBytes(p.outside + "/h/t.txt", shippedBytes(3, 0));
    writeBytes(p.outside + "/record", record);
    if (::mkfifo((p.outside + "/fifo").c_str(), 0644) != 0)
        finding("setup: no FIFO");
}

// Whether the folders on the way to a slot are real folders (none a link).
bool wayIsReal(const std::string &rel)
{
    for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
        struct stat st {};
        if (::lstat((places().home + "/" + rel.substr(0, slash)).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

// Makes room at a slot: its folders on the way must be real folders (made when missing); what
// stands at it is removed. False when a folder on the way is not one.
bool clearSlot(const std::string &rel)
{
    const std::string &home = places().home;
    for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
        const std::string folder = home + "/" + rel.substr(0, slash);
        struct stat st {};
        if (::lstat(folder.c_str(), &st) == 0 ? !S_ISDIR(st.st_mode) : ::mkdir(folder.c_str(), 0755) != 0)
            return false;
    }
    removeTree(home + "/" + rel);
    return true;
}

// Record text from steps: each line names a shipped name (or another), a digest of its shipped
// versions or of other bytes, in one of the forms a hand or another version may leave.
std::string structuredRecord(const uint8_t *&data, const uint8_t *end, int lines)
{
    std::string text;
    for (int l = 0; l < lines && end - data >= 3; ++l, data += 3) {
        const int which = data[0] % 6, digest = data[1] % 8, form = data[2] % 6;
        const int name = which < 4 ? which : 0;
        const std::string named = which < 4 ? Names[size_t(which)] : which == 4 ? "not-shipped.txt" : "help";
        std::string d;
        if (digest < 3)
            d = sha1(shippedBytes(name, digest));
        else if (digest < 5)
            d = sha1(userBytes(digest - 3));
        else if (digest == 5)
            d = std::string(40, '0');
        else if (digest == 6)
            d = QByteArray::fromStdString(sha1(shippedBytes(name, 0))).toUpper().toStdString();
        else
            d = "x";
        const char *forms[] = {"%s %s\n", "%s %s\r\n", "  %s %s \t\n", "%s  %s\n", "%s\t%s\n", "%s %s"};
        char line[512];
        snprintf(line, sizeof line, forms[form], d.c_str(), named.c_str());
        text += line;
    }
    return text;
}

// Raw record bytes; "@" and a byte stand for the digest of some version of a name, or of the
// user's bytes, so that raw bytes can list what the start compares.
std::string rawRecord(const uint8_t *&data, const uint8_t *end, int length)
{
    std::string text;
    for (int i = 0; i < length && data < end; ++i) {
        const char c = char(*data++);
        if (c == '@' && data < end) {
            const int pick = *data++;
            const int name = pick % 4, version = (pick / 4) % 5;
            text += sha1(version < 3 ? shippedBytes(name, version) : userBytes(version - 3));
        } else {
            text += c;
        }
    }
    return text;
}

void watchTree(int fd, const std::string &root, const Tree &tree, uint32_t mask)
{
    for (const auto &[rel, node] : tree)
        if (S_ISDIR(node.mode) && inotify_add_watch(fd, (root + (rel.empty() ? "" : "/" + rel)).c_str(), mask) < 0)
            finding("setup: inotify_add_watch " + root + "/" + rel);
}

std::string eventsOn(int fd)
{
    std::string seen;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char *p = buffer; p < buffer + got;) {
            const auto *e = reinterpret_cast<const inotify_event *>(p);
            char mask[32];
            snprintf(mask, sizeof mask, " (mask %#x) ", e->mask);
            seen += std::string(e->len ? e->name : "") + mask;
            p += sizeof(inotify_event) + e->len;
        }
    }
    return seen;
}

// The three folders themselves, not their contents.
Tree folders()
{
    Tree t;
    for (const std::string &d : {places().home, places().shipped, places().outside}) {
        struct stat st {};
        if (::lstat(d.c_str(), &st) == 0)
            t[d] = Node{st.st_mode, st.st_ino, st.st_mtim, {}};
    }
    return t;
}

bool isName(const std::string &rel, int *index)
{
    for (int i = 0; i < 4; ++i)
        if (rel == Names[size_t(i)]) {
            *index = i;
            return true;
        }
    return false;
}

// One start, checked against the model. Returns whether it wrote anything.
bool start(World &w)
{
    const Places &p = places();
    const Tree homeBefore = treeOf(p.home), outsideBefore = treeOf(p.outside), shippedBefore = treeOf(p.shipped);
    const Tree baseBefore = folders();
    const auto recordBefore = homeBefore.find(Record);
    const bool recordIsFile = recordBefore != homeBefore.end() && S_ISREG(recordBefore->second.mode);
    const bool recordMissing = recordBefore == homeBefore.end();
    const auto claims = recordIsFile ? claimsOf(recordBefore->second.bytes) : Claims{};

    // Anything outside opened, read or changed, and any FIFO of the folder opened, is seen.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        finding("setup: inotify_init1");
    watchTree(watch, p.outside, outsideBefore, IN_ALL_EVENTS & ~IN_ATTRIB);
    if (inotify_add_watch(watch, p.base.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY) < 0)
        finding("setup: inotify_add_watch base");
    for (const auto &[rel, node] : homeBefore)
        if (S_ISFIFO(node.mode)
            && inotify_add_watch(watch, (p.home + "/" + rel).c_str(), IN_OPEN | IN_ACCESS | IN_MODIFY | IN_DONT_FOLLOW) < 0)
            finding("setup: inotify_add_watch " + rel);

    const QStringList failedList = ProgramFolder::provideShippedFiles();

    const std::string events = eventsOn(watch);
    ::close(watch);
    if (!events.empty())
        finding("outside or a FIFO touched: " + events);
    for (const auto &[root, before] : {std::pair{p.outside, &outsideBefore}, std::pair{p.shipped, &shippedBefore}}) {
        const Tree now = treeOf(root);
        if (now.size() != before->size())
            finding("files appeared or went outside: " + root);
        for (const auto &[rel, node] : *before)
            if (!now.count(rel) || !now.at(rel).sameAs(node, true))
                finding("changed outside: " + root + "/" + rel);
    }
    const Tree baseAfter = folders();
    for (const auto &[rel, node] : baseBefore)
        if (!baseAfter.count(rel) || !baseAfter.at(rel).sameAs(node, false))
            finding("a folder beside the program folder changed: " + rel);

    const Tree homeAfter = treeOf(p.home);
    std::set<int> written;
    std::vector<std::string> madeFolders;
    bool recordRewritten = false;
    std::set<std::string> paths;
    for (const Tree *t : {&homeBefore, &homeAfter})
        for (const auto &entry : *t)
            paths.insert(entry.first);
    for (const std::string &rel : paths) {
        const auto b = homeBefore.find(rel), a = homeAfter.find(rel);
        const bool had = b != homeBefore.end(), has = a != homeAfter.end();
        if (had && has && a->second.sameAs(b->second, false))
            continue;
        int i = -1;
        if (rel == Record) {
            if (had && !S_ISREG(b->second.mode))
                finding("the record was no file of its own and was replaced");
            if (!has || !S_ISREG(a->second.mode))
                finding("the record went or is no file");
            recordRewritten = true;
        } else if (isName(rel, &i)) {
            if (had && !S_ISREG(b->second.mode))
                finding("something that is no file at " + rel + " was replaced");
            if (!has || !S_ISREG(a->second.mode))
                finding(rel + " went or is no file");
            const std::optional<std::string> now = shippedNow(w, i);
            if (!now || a->second.bytes != *now)
                finding(rel + " holds other bytes than those shipped now");
            const auto listed = claims.find(rel);
            if (had) {
                if (b->second.bytes == *now)
                    finding(rel + " was rewritten though it was as shipped");
                if (listed == claims.end() || !listed->second.count(sha1(b->second.bytes)))
                    finding(rel + ": the user's own file was overwritten");
            } else if (listed != claims.end()) {
                finding(rel + ": a file the record lists as copied was brought back");
            }
            written.insert(i);
        } else if (!had && S_ISDIR(a->second.mode)
                   && std::find(Folders.begin(), Folders.end(), rel) != Folders.end()) {
            madeFolders.push_back(rel);
        } else {
            finding("changed in the program folder: " + rel);
        }
    }
    for (const std::string &folder : madeFolders) {
        bool needed = false;
        for (int i : written)
            needed = needed || Names[size_t(i)].rfind(folder + "/", 0) == 0;
        if (!needed)
            finding("a folder made for nothing: " + folder);
    }

    // The record keeps what it listed and lists each copy.
    if (recordRewritten) {
        const auto now = claimsOf(homeAfter.at(Record).bytes);
        for (int i = 0; i < 4; ++i) {
            const std::string &n = Names[size_t(i)];
            const auto was = claims.find(n), is = now.find(n);
            if (written.count(i)) {
                if (is == now.end() || is->second != std::set<std::string>{sha1(*shippedNow(w, i))})
                    finding("the record does not list the copy of " + n);
            } else if (was == claims.end()) {
                if (is != now.end())
                    finding("the record lists " + n + ", never copied");
            } else if (is == now.end()
                       || !std::includes(was->second.begin(), was->second.end(), is->second.begin(), is->second.end())) {
                finding("the record lost or changed what it listed for " + n);
            }
        }
    }

    // Failures: nothing can fail here but recording the copies where the record is no file.
    std::set<std::string> failed;
    for (const QString &f : failedList)
        failed.insert(f.toStdString());
    const bool recordFailed = !written.empty() && !recordRewritten;
    if (failed != (recordFailed ? std::set<std::string>{Record} : std::set<std::string>{}))
        finding("the start's failures are not those seen");
    if (recordFailed && (recordIsFile || recordMissing))
        finding("the record could have been written");

    // What must happen: a missing file never listed, on a way of real folders, comes in; a file
    // the record lists once, as copied, is brought up to date.
    const std::string *recordText = recordIsFile ? &recordBefore->second.bytes : nullptr;
    for (int i = 0; i < 4; ++i) {
        const std::string &n = Names[size_t(i)];
        const std::optional<std::string> now = shippedNow(w, i);
        if (!now || written.count(i))
            continue;
        bool wayClear = true;
        for (const std::string &folder : Folders)
            if (n.rfind(folder + "/", 0) == 0 && homeBefore.count(folder) && !S_ISDIR(homeBefore.at(folder).mode))
                wayClear = false;
        if (!wayClear)
            continue;
        const auto b = homeBefore.find(n);
        const bool unlisted = !recordText || recordText->find(n) == std::string::npos;
        if (b == homeBefore.end() && unlisted)
            finding(n + ": missing and never copied, but not brought in");
        const auto listed = claims.find(n);
        if (b != homeBefore.end() && S_ISREG(b->second.mode) && b->second.bytes != *now && recordText
            && recordText->find(n) == recordText->rfind(n) && listed != claims.end()
            && listed->second == std::set<std::string>{sha1(b->second.bytes)})
            finding(n + ": copied and left as it was, but not brought up to date");
    }
    w.lastStartFailed = !failed.empty();
    return !written.empty() || recordRewritten;
}

// One step of the input.
void step(World &w, const uint8_t *&data, const uint8_t *end)
{
    const int what = data[0] % 12, slot = data[1] % Slots, how = data[2];
    data += 3;
    const Places &p = places();
    const std::string rel = slotPath(slot), path = p.home + "/" + rel;
    const int name = slot < 4 ? slot : slot == 4 || slot == 5 ? 1 + (slot - 4) : slot == 6 ? 3 : how % 4;
    switch (what) {
    case 0: // a file: a version as shipped, the user's own, or empty
        if (clearSlot(rel))
            writeBytes(path, how % 6 < 3 ? shippedBytes(name, how % 6) : how % 6 < 5 ? userBytes(how % 6 - 3) : "");
        break;
    case 1: // removed
        if (wayIsReal(rel))
            removeTree(path);
        break;
    case 2: { // a link
        if (!clearSlot(rel))
            break;
        const std::string dir = slot == 5 ? p.outside + "/h/sub" : p.outside + "/h";
        const std::string targets[] = {
            p.outside + "/o.txt",
            p.outside + "/copies/" + std::to_string(name) + "-" + std::to_string(how / 11 % 3),
            fs::relative(p.outside + "/copies/" + std::to_string(name) + "-0", fs::path(path).parent_path()).string(),
            dir,
            "/dev/null",
            "/dev/zero",
            p.outside + "/fifo",
            p.outside + "/missing",
            fs::path(path).filename().string(), // itself
            p.home + "/" + Names[0],
            slot == 7 ? p.outside + "/record" : p.outside + "/empty",
        };
        if (::symlink(targets[how % 11].c_str(), path.c_str()) != 0)
            finding("setup: symlink");
        break;
    }
    case 3: // a FIFO
        if (clearSlot(rel) && ::mkfifo(path.c_str(), 0644) != 0)
            finding("setup: mkfifo");
        break;
    case 4: // a hard link to a file outside
        if (clearSlot(rel)) {
            const std::string target = slot == 7 ? p.outside + "/record"
                                                 : p.outside + "/copies/" + std::to_string(name) + "-" + std::to_string(how % 3);
            if (::link(target.c_str(), path.c_str()) != 0)
                finding("setup: link");
        }
        break;
    case 5: // a folder, with a file in it
        if (clearSlot(rel) && ::mkdir(path.c_str(), 0755) == 0)
            writeBytes(path + "/inside", userBytes(2));
        break;
    case 6: // another version shipped, or none
        ship(w, name, how % 4);
        break;
    case 7: // a record of lines
        if (clearSlot(Record))
            writeBytes(p.home + "/" + Record, structuredRecord(data, end, how % 8 + 1));
        break;
    case 8: // a record of any bytes
        if (clearSlot(Record))
            writeBytes(p.home + "/" + Record, rawRecord(data, end, how % 96));
        break;
    default: // a start, and when it failed nowhere, another that must find everything in place
        start(w);
        if (!w.lastStartFailed && start(w))
            finding("a second start wrote again");
        break;
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool once = [] {
        ProgramFolder::setShippedOverride(QString::fromStdString(places().shipped));
        ProgramFolder::setOverride(QString::fromStdString(places().home));
        return true;
    }();
    (void)once;
    World w;
    reset(w);
    const uint8_t *end = data + size;
    for (int steps = 0; end - data >= 3 && steps < 40; ++steps)
        step(w, data, end);
    start(w);
    return 0;
}
