// Writes the side copies (the coloured RTF copy and the plain backup) on threads of their own (two
// copies at a time, never two of one file), so that saving a large document costs the user no more
// than writing the document itself. The
// document is written on the caller's thread; its side copies are made here meanwhile (see Hold)
// and go in place once it is saved.
//
// Copies are written in the order asked for; a copy still waiting when a newer one for the same
// file arrives is dropped for the newer one. waitForIdle() returns once everything asked for is on
// disk; it is called before a side copy is read back and before the program ends (the destructor
// waits too), so no copy is lost or read half-written.
#pragma once
#include "platform/StyledText.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace Documents {

class SideCopyWriter : public QObject {
    Q_OBJECT
public:
    explicit SideCopyWriter(QObject *parent = nullptr);
    ~SideCopyWriter() override;

    // A plain copy of bytes as folder + the title's file name.
    void writeBytes(const QString &folder, const QString &title, const QByteArray &bytes, const QString &label);
    // The RTF of text (made on the writer's thread) as folder + the title's file name.
    void writeRtf(const QString &folder, const QString &title, const StyledText &text, const QString &label);

    // Closes fd (a file a save replaced) once the copies asked for so far are written, so that
    // freeing its disk space does not delay them; at once when there are none.
    void closeLater(int fd);

    // Blocks until every copy asked for is written, then reports the failures not yet reported.
    // Not to be called while a Hold lives.
    void waitForIdle();

    // Copies asked for while a Hold lives are made and written aside at once, while the document
    // they copy is being saved, and go in place only once keep() says it was; without keep()
    // they are dropped. One Hold at a time.
    class Hold {
    public:
        explicit Hold(SideCopyWriter *writer);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        void keep();

    private:
        void resolve(bool keep);
        SideCopyWriter *m_writer;
        bool m_resolved = false;
    };

signals:
    // A copy that could not be written: label names the command that asked for it; systemError is
    // the system error of the call that failed, taken on the writer's thread as it failed.
    void failed(const QString &label, const QString &error, int systemError);
    // What to tell the user about a failed copy: once for each folder and reason, again only after
    // a copy into that folder has been written since (so every save of a read-only folder does not
    // raise the same box).
    void notice(const QString &message);

public:
    struct Shared;

private:
    void reportFailures();

    std::shared_ptr<Shared> m_shared;
};

}
