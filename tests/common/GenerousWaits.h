#pragma once

// Read before every source of a test (kiv_test). Every wait for a state (QTRY_VERIFY, QTRY_COMPARE and their
// kin, and every explicit wait: QSignalSpy::wait, QTest::qWaitFor, a child program's start) is bounded only
// by the test's own time-out: a busy machine (two cores shared with other work) may take minutes for what
// takes a second alone, and any shorter fixed time is one it can pass. A state that comes ends the wait at
// once: only a check that fails waits the whole time.
#include <QDeadlineTimer>
#include <QtGlobal>
#include <qtestcase.h>
#include <QtCore/qtestsupport_core.h>

// The one wait for a state: the time QtTest gives each test function (QTEST_FUNCTION_TIMEOUT, which kiv_test
// sets from the test's own time-out; QtTest's five minutes without it), less a margin in which the failed
// check's message is printed and the function's cleanup runs before QtTest ends the process.
inline int StateWaitMs() {
    static const int wait = [] {
        bool ok = false;
        int functionMs = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
        if (!ok || functionMs <= 0)
            functionMs = 5 * 60 * 1000;
        return functionMs - qMax(functionMs / 10, 10000);
    }();
    return qMax(wait, 1000);
}

// Turns the event loop until the state holds, the test has failed already, or the one wait has passed, by the
// clock (QtTest's own loop counts its steps and then waits twice as long again before it fails, which would
// outlast the function's time-out).
#define KIV_TRY_UNTIL(expr)                                                                                  \
    do {                                                                                                     \
        const QDeadlineTimer kivTryDeadline(StateWaitMs());                                                  \
        if (!(expr))                                                                                         \
            QTest::qWait(0);                                                                                 \
        while (!(expr) && !kivTryDeadline.hasExpired() &&                                                    \
               !(QTest::runningTest() && QTest::currentTestFailed()))                                        \
            QTest::qWait(50);                                                                                \
    } while (false)

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr)                                                                                    \
    do {                                                                                                     \
        KIV_TRY_UNTIL(expr);                                                                                 \
        QVERIFY(expr);                                                                                       \
    } while (false)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    do {                                                                                                     \
        KIV_TRY_UNTIL(expr);                                                                                 \
        QVERIFY2(expr, messageExpression);                                                                   \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected)                                                                         \
    do {                                                                                                     \
        KIV_TRY_UNTIL((expr) == (expected));                                                                 \
        QCOMPARE(expr, expected);                                                                            \
    } while (false)
#define KIV_TRY_COMPARE_OP(left, right, op, opId)                                                            \
    do {                                                                                                     \
        KIV_TRY_UNTIL((left)op(right));                                                                      \
        QCOMPARE_OP_IMPL(left, right, op, opId);                                                             \
    } while (false)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) KIV_TRY_COMPARE_OP(left, right, ==, Equal)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) KIV_TRY_COMPARE_OP(left, right, !=, NotEqual)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) KIV_TRY_COMPARE_OP(left, right, <, LessThan)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) KIV_TRY_COMPARE_OP(left, right, <=, LessThanOrEqual)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) KIV_TRY_COMPARE_OP(left, right, >, GreaterThan)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) KIV_TRY_COMPARE_OP(left, right, >=, GreaterThanOrEqual)

// QtTest owns a test program's main(): the program's end of the client's service calls, which the client's
// own main() runs once its event loop has returned (CallExecutor::EndAll), runs here once the test object
// has gone and before the application object goes. Declared weak: a test that links no executor has none to
// end.
#include <QtTest/qtest.h>
void KivEndServiceCalls() __attribute__((weak));
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    int main(int argc, char* argv[]) {                                                                       \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        int kivResult = 0;                                                                                   \
        {                                                                                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            kivResult = QTest::qExec(&tc, argc, argv);                                                       \
        }                                                                                                    \
        if (KivEndServiceCalls)                                                                              \
            KivEndServiceCalls();                                                                            \
        return kivResult;                                                                                    \
    }
