/*
 * Fills the single error record in app().error and then logs it, so each call overwrites the
 * previous record and the log line shows the one just written.
 */
#include "app/ErrorTraceLog.h"

#include "app/AppState.h"

#include <cerrno>

Q_LOGGING_CATEGORY(lcErrorTrace, "zarn.error")

void ErrorSink()
{
    const ErrorTrace &e = app().error;
    qCWarning(lcErrorTrace).noquote() << e.ErrLocation << "error" << e.ErrNumber << e.ErrDescription
                                      << "(system error" << e.ErrLastDllError << ")";
}

void RecordError(const QString &location, int number, const QString &description)
{
    // errno is read here as the argument, before RecordError runs.
    RecordError(location, number, description, errno);
}

void RecordError(const QString &location, int number, const QString &description, int systemError)
{
    ErrorTrace &e = app().error;
    e.ErrLocation = location;
    e.ErrNumber = float(number);
    e.ErrDescription = description;
    e.ErrLastDllError = QString::number(systemError);
    ErrorSink();
}
