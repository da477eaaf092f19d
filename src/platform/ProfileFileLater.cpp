// The settings writes that need not hold up the window: one thread makes them in order, and every
// read or write through ProfileFile waits until they are made.
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
thread_local bool t_onWriterThread = false;

// The writes made now: empty when they succeeded, else why not, with the system error.
QString writeNow(const QString &path, const QList<ProfileFile::Entry> &entries, int *systemError)
{
    ProfileFile file(path);
    const bool ok = file.writeStrings(entries);
    *systemError = ok ? 0 : file.lastSystemError();
    return ok ? QString() : file.lastError();
}

class LaterWrites {
public:
    struct Job {
        QString path;
        QList<ProfileFile::Entry> entries;
        std::function<void(const QString &, int)> done;
    };

    static LaterWrites &instance()
    {
        static LaterWrites writes;
        return writes;
    }

    ~LaterWrites()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(Job job)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_jobs.push_back(std::move(job));
        m_pending.fetch_add(1);
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
            // Made before the application object goes, while what they tell can still be posted.
            qAddPostRoutine([] { LaterWrites::instance().finish(); });
        }
        m_wake.notify_one();
    }

    void finish()
    {
        // The writer's own reads and writes must not wait for themselves.
        if (m_pending.load() == 0 || t_onWriterThread)
            return;
        std::unique_lock<std::mutex> hold(m_lock);
        m_idle.wait(hold, [this] { return m_pending.load() == 0; });
    }

private:
    void run()
    {
        t_onWriterThread = true;
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_wake.wait(hold, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            hold.unlock();
            int systemError = 0;
            const QString error = writeNow(job.path, job.entries, &systemError);
            if (job.done) {
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(
                        app, [done = std::move(job.done), error, systemError] { done(error, systemError); },
                        Qt::QueuedConnection);
            }
            hold.lock();
            m_pending.fetch_sub(1);
            m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake, m_idle;
    std::deque<Job> m_jobs;
    std::atomic<int> m_pending{0};
    bool m_stop = false;
    std::thread m_thread;
};
}

void ProfileFile::writeStringsLater(const QString &path, const QList<Entry> &entries,
                                    std::function<void(const QString &error, int systemError)> done)
{
    if (!QCoreApplication::instance()) {
        int systemError = 0;
        const QString error = writeNow(path, entries, &systemError);
        if (done)
            done(error, systemError);
        return;
    }
    LaterWrites::instance().add({path, entries, std::move(done)});
}

void ProfileFile::finishLaterWrites()
{
    LaterWrites::instance().finish();
}
