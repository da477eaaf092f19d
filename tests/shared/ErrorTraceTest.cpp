/*
 * Checks that Trapped runs a statement and reports whether it threw without stopping its caller,
 * that RecordError fills the app's error record, and that the focus helper calls its hook and
 * drops the hook's exceptions. A message handler is swapped in for the first test so each Qt log
 * line, prefixed by its category, lands in a local list that the test counts and inspects. The old
 * handler is restored before any check.
 */
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "app/AppState.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Where capture appends lines; while it is null, capture drops messages.
QStringList *captured = nullptr;
void capture(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
{
    if (captured)
        captured->append(QString::fromLatin1(ctx.category) + ": " + msg);
}
}

TEST(ErrorTrace, TheRecordHoldsTheLastFailureAndIsLogged)
{
    resetApp();
    QStringList log;
    captured = &log;
    // Kept so the earlier handler can be put back once the statements under test have run.
    const QtMessageHandler old = qInstallMessageHandler(capture);

    // A procedure that goes on after each failing statement, as the recording handlers do.
    int reached = 0;
    const QString label = QStringLiteral("MODULE GetOptions");
    Trapped(label, [] { throw std::runtime_error("first"); });
    ++reached;
    // A statement that does not throw yields true and still runs, so reached counts it.
    EXPECT_TRUE(Trapped(label, [&] { ++reached; }));
    EXPECT_FALSE(Trapped(label, [] { throw std::out_of_range("second"); }));
    ++reached;
    // Comes after both failures, so it is what app().error holds at the end.
    RecordError(QStringLiteral("ED_Form_Load"), 53, QStringLiteral("File not found"));

    // Restored before the checks so that captured never outlives the local list it points at.
    qInstallMessageHandler(old);
    captured = nullptr;
    EXPECT_EQ(reached, 3);
    const ErrorTrace &e = app().error;
    EXPECT_EQ(e.ErrLocation, "ED_Form_Load");
    EXPECT_EQ(e.ErrNumber, 53.0f);
    EXPECT_EQ(e.ErrDescription, "File not found");
    EXPECT_FALSE(e.ErrLastDllError.isEmpty());
    // Three lines are expected: one for each failing Trapped and one from RecordError, with
    // nothing logged for the call that succeeded.
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].startsWith("zarn.error: MODULE GetOptions"));
    EXPECT_TRUE(log[1].contains("second"));
    EXPECT_TRUE(log[2].contains("ED_Form_Load"));
    resetApp();
}

TEST(FocusHelper, CallsTheEditorsHookAndSwallowsItsFailures)
{
    resetApp();
    FocusSelectedText(); // no Editor yet: nothing happens
    int calls = 0;
    SetFocusSelectedTextHook([&] { ++calls; });
    FocusSelectedText();
    EXPECT_EQ(calls, 1);
    SetFocusSelectedTextHook([] { throw std::runtime_error("box hidden"); });
    FocusSelectedText();
    // The hook's failure leaves the error record as resetApp left it.
    EXPECT_TRUE(app().error.ErrLocation.isEmpty()); // skipped, not recorded
    SetFocusSelectedTextHook(nullptr);
    FocusSelectedText();
}
