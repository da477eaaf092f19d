// Collects the lines the program logs for its recorded errors (category "zarn.error") while it
// lives; other messages go on to the handler that was there before.
#pragma once
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

class ErrorLogCapture {
public:
    ErrorLogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&ErrorLogCapture::handle);
    }
    ~ErrorLogCapture()
    {
        qInstallMessageHandler(m_previous);
        QMutexLocker lock(&mutex());
        current() = nullptr;
    }
    ErrorLogCapture(const ErrorLogCapture &) = delete;
    ErrorLogCapture &operator=(const ErrorLogCapture &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&mutex());
        return m_lines;
    }
    // The lines logged under a label ("MUM MDIForm_Load error 75 ...").
    QStringList linesOf(const QString &label) const
    {
        QStringList found;
        for (const QString &line : lines())
            if (line.startsWith(label + QStringLiteral(" error ")))
                found << line;
        return found;
    }

private:
    static ErrorLogCapture *&current()
    {
        static ErrorLogCapture *capture = nullptr;
        return capture;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&mutex());
            if (ErrorLogCapture *c = current(); c && context.category && std::strcmp(context.category, "zarn.error") == 0) {
                c->m_lines << message;
                return;
            }
        }
        if (ErrorLogCapture *c = current(); c && c->m_previous)
            c->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
