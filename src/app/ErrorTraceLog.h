// Recording a trapped failure: RecordError fills app().error (label, number, description, the last
// system error) in that order and calls ErrorSink, which logs it under the category "zarn.error".
// The caller then carries on with its next statement.
#pragma once
#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcErrorTrace)

// Called after every record; logs the record.
void ErrorSink();

// Fills the record under the label ("MODULE GetOptions", "ED_Form_Load", ...) and calls ErrorSink.
// The system error is errno as it stands now: for a failure just met on this thread.
void RecordError(const QString &location, int number, const QString &description);
// The same with the system error the failing call left, taken when it failed (0: none): for a
// failure reported later or from another thread, when errno no longer tells.
void RecordError(const QString &location, int number, const QString &description, int systemError);

// Runs one statement under a recording trap: an exception it throws is recorded under the label
// and swallowed, so the caller goes on with its next statement. Returns false when it failed.
template <typename F>
bool Trapped(const QString &location, F &&statement)
{
    try {
        std::forward<F>(statement)();
        return true;
    } catch (const std::exception &e) {
        RecordError(location, 0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        RecordError(location, 0, QStringLiteral("Unknown failure"));
    }
    return false;
}
