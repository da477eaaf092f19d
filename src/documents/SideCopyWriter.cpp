#include "documents/SideCopyWriter.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "platform/Rtf.h"

#include <QHash>

#include <algorithm>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include <unistd.h>

namespace Documents {

namespace {
struct Job {
    QString folder;
    QString title;
    QString path; // the copy's file: a newer job for it replaces a waiting one
    std::variant<QByteArray, StyledText> content;
    QString label;
    std::shared_ptr<int> hold; // asked for under a Hold: its decision, once made (see HoldState)
};

// A Hold's decision, read and written under the shared mutex.
enum HoldState { Waiting, Keep, Drop };

struct Failure {
    QString label;
    QString error;
    int systemError = 0; // errno of the call that failed, taken on the writer's thread
    QString message; // for the user, or empty when this folder's failure was told already
};
}

struct SideCopyWriter::Shared {
    // A save asks for two copies at once (the backup and the coloured copy): they are written side
    // by side, so the second does not wait for the first one's disk.
    static constexpr int Writers = 2;
    // The coloured copy is handed to the file in slices of this size as it is made.
    static constexpr qsizetype RtfSlice = 1 << 20;

    std::mutex mutex;
    std::condition_variable wake;  // a job arrived or a copy finished, or the writers should stop
    std::condition_variable idle;  // the queue ran empty
    std::condition_variable decided; // a Hold was kept or dropped
    std::shared_ptr<int> hold;     // the living Hold's decision, given to the copies asked for under it
    std::deque<Job> jobs;
    QList<QString> writing;        // the files being written now: a newer copy of one waits for it
    bool stopping = false;
    std::vector<Failure> failures;
    std::vector<int> toClose;      // files replaced by a save, closed when the writers are idle
    QHash<QString, QString> told; // by folder: the reason the user was last told of
    std::vector<std::thread> threads;
    QObject *owner = nullptr;      // lives until the threads have ended

    void enqueue(Job job)
    {
        std::lock_guard lock(mutex);
        job.hold = hold;
        for (Job &waiting : jobs) {
            if (waiting.path == job.path) {
                waiting = std::move(job);
                return;
            }
        }
        jobs.push_back(std::move(job));
        if (int(threads.size()) < std::min<int>(Writers, int(jobs.size() + writing.size())))
            threads.emplace_back([this] { run(); });
        wake.notify_one();
    }

    // The first job whose file is not being written by the other writer; jobs.end() if none.
    std::deque<Job>::iterator nextJob()
    {
        return std::find_if(jobs.begin(), jobs.end(), [&](const Job &j) { return !writing.contains(j.path); });
    }

    void run()
    {
        // The coloured copy's buffers, kept for the next save: a large document's RTF is not
        // allocated and mapped afresh each time.
        Rtf::Parts rtf;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return (stopping && jobs.empty()) || nextJob() != jobs.end(); });
            const auto next = nextJob();
            if (next == jobs.end()) // stopping, with nothing left to write
                return;
            Job job = std::move(*next);
            jobs.erase(next);
            writing.append(job.path);
            lock.unlock();
            QString error;
            int systemError = 0;
            bool ok, dropped = false;
            int replaced = -1;
            {
                SideCopyFile file;
                // A copy asked for under a Hold keeps off the disk until the document is on it:
                // the save waits for the document, not for its copies.
                const auto documentSaved = [&] {
                    std::lock_guard held(mutex);
                    return !job.hold || *job.hold != Waiting;
                };
                if (const QByteArray *bytes = std::get_if<QByteArray>(&job.content)) {
                    ok = file.open(job.folder, job.title, &error) && file.append(*bytes, &error);
                } else {
                    // The RTF goes to the file as it is made, not after the whole of it.
                    ok = file.open(job.folder, job.title, &error)
                         && Rtf::write(std::get<StyledText>(job.content), rtf, RtfSlice, [&](QByteArrayView slice) {
                                if (!file.append(slice, &error))
                                    return false;
                                if (documentSaved())
                                    file.startWriting();
                                return true;
                            });
                }
                if (job.hold) {
                    lock.lock();
                    decided.wait(lock, [&] { return *job.hold != Waiting; });
                    dropped = *job.hold == Drop;
                    lock.unlock();
                }
                // A copy of a document that was not saved goes with its temporary file, unreported.
                ok = ok && !dropped && file.finish(&error) && file.commit(&error);
                systemError = file.systemError();
                replaced = file.takeReplaced();
            }
            const QString label = job.label;
            const QString folder = job.folder, path = job.path;
            const bool coloured = std::holds_alternative<StyledText>(job.content);
            job = Job(); // the text's last reference here goes before the lock is taken again
            lock.lock();
            writing.removeOne(path);
            if (ok)
                told.remove(folder);
            if (!ok && !dropped) {
                QString message;
                if (!told.contains(folder) || told.value(folder) != error) {
                    told.insert(folder, error);
                    message = sideCopyFailedMessage(coloured, path, error);
                }
                failures.push_back({label, error, systemError, message});
                // Reported on the owner's thread; dropped by Qt if the owner has gone by then.
                QMetaObject::invokeMethod(
                    owner, [o = owner] { static_cast<SideCopyWriter *>(o)->reportFailures(); }, Qt::QueuedConnection);
            }
            if (replaced >= 0)
                toClose.push_back(replaced);
            std::vector<int> closing;
            if (jobs.empty() && writing.isEmpty()) {
                closing.swap(toClose);
                idle.notify_all();
            }
            wake.notify_all(); // a copy of this file may have waited for this one
            if (!closing.empty()) { // replaced files' disk space is freed once the copies count as written
                lock.unlock();
                for (int fd : closing)
                    ::close(fd);
                lock.lock();
            }
        }
    }
};

SideCopyWriter::SideCopyWriter(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

SideCopyWriter::~SideCopyWriter()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
        if (m_shared->hold) // never left undecided by its owner; a writer must not wait for it
            *m_shared->hold = Drop;
        m_shared->hold.reset();
    }
    m_shared->decided.notify_all();
    m_shared->wake.notify_all();
    for (std::thread &t : m_shared->threads)
        t.join();
    for (int fd : m_shared->toClose)
        ::close(fd);
}

void SideCopyWriter::writeBytes(const QString &folder, const QString &title, const QByteArray &bytes, const QString &label)
{
    m_shared->enqueue(Job{folder, title, sideCopyPath(folder, title), bytes, label, {}});
}

void SideCopyWriter::writeRtf(const QString &folder, const QString &title, const StyledText &text, const QString &label)
{
    m_shared->enqueue(Job{folder, title, sideCopyPath(folder, title), text, label, {}});
}

void SideCopyWriter::closeLater(int fd)
{
    if (fd < 0)
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        if (!m_shared->jobs.empty() || !m_shared->writing.isEmpty()) {
            m_shared->toClose.push_back(fd);
            return;
        }
    }
    ::close(fd);
}

void SideCopyWriter::waitForIdle()
{
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->idle.wait(lock, [&] { return m_shared->jobs.empty() && m_shared->writing.isEmpty(); });
    }
    reportFailures();
}

SideCopyWriter::Hold::Hold(SideCopyWriter *writer) : m_writer(writer)
{
    std::lock_guard lock(m_writer->m_shared->mutex);
    m_writer->m_shared->hold = std::make_shared<int>(Waiting);
}

SideCopyWriter::Hold::~Hold()
{
    resolve(false);
}

void SideCopyWriter::Hold::keep()
{
    resolve(true);
}

void SideCopyWriter::Hold::resolve(bool keep)
{
    if (m_resolved)
        return;
    m_resolved = true;
    Shared &shared = *m_writer->m_shared;
    {
        std::lock_guard lock(shared.mutex);
        if (shared.hold)
            *shared.hold = keep ? Keep : Drop;
        shared.hold.reset();
    }
    shared.decided.notify_all();
}

void SideCopyWriter::reportFailures()
{
    std::vector<Failure> failures;
    QHash<QString, QString> told; // by folder: the reason the user was last told of
    {
        std::lock_guard lock(m_shared->mutex);
        failures.swap(m_shared->failures);
    }
    for (const Failure &f : failures) {
        emit failed(f.label, f.error, f.systemError);
        if (!f.message.isEmpty())
            emit notice(f.message);
    }
}

}
