/*
 * Checks that the wrappers of MessagingDll find the export of their own name in the module held by
 * g_hMessagingDll, pass their arguments on in order and fail with fixed codes when they can't. One
 * table holds a ready-made call for each wrapper, and the data-driven tests pick its rows by
 * index. initTestCase loads two builds of the stub library and fetches the address of the call
 * record in the full one. A test then points the global at one of them, calls a wrapper and
 * compares the result and the record. The global is shared by all tests, so init() clears it
 * before each row.
 */
#include "MessagingDll.h"
#include "ModuleLoader.h"

#include <QList>
#include <QString>
#include <QTest>

#include <cstdint>
#include <functional>

namespace {

// What the stand-in library notes of the last export called (see messaging_stub.cpp).
struct StubCall {
    // The layout must equal that of the struct in the stub, because the record is read in place
    // inside the loaded library.
    char name[64];
    int count;
    std::intptr_t args[16];
    int calls;
};

// The tests compare its address and not its characters, so the calls and the expected lists must
// both use this one array.
const char kText[] = "designer@kiv";

// One row of the table: what to call, and what is needed to work out the expected record and
// result.
struct Wrapper {
    const char* name;
    // Gives both the expected argument list and the expected answer: 3 means 101, 102, 103 and
    // 7003.
    int argumentCount;
    // True where the wrapper returns bool, so that failure reads as 0 instead of -1 and success as
    // 1.
    bool flag;
    // qint64 gives bool and int wrappers one result type, with true becoming 1 and false 0.
    std::function<qint64(MessagingDll&)> call;
};

// Every wrapper, called with the arguments 101, 102, ... (kText where the argument is a C string).
const QList<Wrapper>& Wrappers() {
    // Built once on first use and const, so the indexes in the test rows and the references taken
    // to elements stay valid.
    static const QList<Wrapper> wrappers{
        {"DLL_LoadDll", 0, true, [](MessagingDll& m) -> qint64 { return m.DLL_LoadDll(); }},
        {"DLL_add_socket_list", 1, true,
         [](MessagingDll& m) -> qint64 { return m.DLL_add_socket_list(101); }},
        {"DLL_Cont_setsocket", 2, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Cont_setsocket(101, 102); }},
        {"DLL_Cont_connect", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Cont_connect(101, 102, 103); }},
        {"DLL_Cont_send", 3, true, [](MessagingDll& m) -> qint64 { return m.DLL_Cont_send(101, 102, 103); }},
        {"DLL_Cont_recv", 4, true,
         [](MessagingDll& m) -> qint64 { return m.DLL_Cont_recv(101, 102, 103, 104); }},
        {"DLL_Cont_close", 1, true, [](MessagingDll& m) -> qint64 { return m.DLL_Cont_close(101); }},
        {"DLL_LOG_in", 10, false,
         [](MessagingDll& m) -> qint64 {
             // All values differ, so a swapped, repeated or dropped argument shows up in the
             // comparison with the record.
             return m.DLL_LOG_in(101, 102, 103, 104, 105, 106, 107, 108, 109, 110);
         }},
        {"DLL_login_user", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_login_user(101, 102, 103); }},
        {"DLL_getinfor_user", 2, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_getinfor_user(101, 102); }},
        {"DLL_setinfor_user", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_setinfor_user(101, 102, 103, 104); }},
        {"DLL_upimagedata", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_upimagedata(101, 102, 103); }},
        {"DLL_userClientLogout", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_userClientLogout(101, 102, 103); }},
        {"DLL_getuserAllMac", 2, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_getuserAllMac(kText, 102); }},
        {"DLL_getGetUserMsg", 2, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_getGetUserMsg(101, 102); }},
        {"DLL_getFriendList", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_getFriendList(kText, 102, 103, 104); }},
        {"DLL_sendAddfriend", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_sendAddfriend(101, 102, 103, 104); }},
        {"DLL_UserGroupID", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_UserGroupID(kText, 102, 103); }},
        {"DLL_GroupMembers", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_GroupMembers(101, 102, 103); }},
        {"DLL_sendmessagetoMac", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_sendmessagetoMac(101, 102, 103); }},
        {"DLL_isHaveThisEML", 1, false, [](MessagingDll& m) -> qint64 { return m.DLL_isHaveThisEML(101); }},
        {"DLL_userAddBatchFriends", 5, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_userAddBatchFriends(101, 102, 103, 104, 105); }},
        {"DLL_GetUserUndeterminedFriends", 3, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_GetUserUndeterminedFriends(101, 102, 103); }},
        {"DLL_Cont_ClientUploadOfflineFile", 7, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Cont_ClientUploadOfflineFile(101, 102, 103, 104, 105, 106, 107);
         }},
        {"DLL_FileSendorRecv", 14, false,
         [](MessagingDll& m) -> qint64 {
             // The longest list, 101 to 114. The stub takes the ninth and tenth arguments as int,
             // and 109 and 110 come out unchanged when it widens them for the record.
             return m.DLL_FileSendorRecv(101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
                                         114);
         }},
        {"DLL_Recv_add_socket", 2, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Recv_add_socket(101, 102); }},
        {"DLL_Close_socket", 1, false, [](MessagingDll& m) -> qint64 { return m.DLL_Close_socket(101); }},
        {"DLL_Reconnect", 13, false,
         [](MessagingDll& m) -> qint64 {
             // Here too the ninth and tenth arguments are int in the stub, while the others are
             // pointer-sized.
             return m.DLL_Reconnect(101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113);
         }},
        {"DLL_Client_UploadShare", 9, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_UploadShare(101, 102, 103, 104, 105, 106, 107, 108, 109);
         }},
        {"DLL_Client_DeleteShare", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_DeleteShare(101, 102, 103, 104); }},
        {"DLL_Client_AddShareFollower", 5, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_AddShareFollower(101, 102, 103, 104, 105); }},
        {"DLL_Client_GetShares", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_GetShares(101, 102, 103, 104); }},
        {"DLL_Client_GetShareComments", 8, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_GetShareComments(101, 102, 103, 104, 105, 106, 107, 108);
         }},
        {"DLL_Client_GetShareFollower", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_GetShareFollower(101, 102, 103, 104); }},
        {"DLL_Client_SetShareDiscussion", 5, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_SetShareDiscussion(101, 102, 103, 104, 105); }},
        {"DLL_Client_CreateStoreHouse", 9, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_CreateStoreHouse(101, 102, 103, 104, 105, 106, 107, 108, 109);
         }},
        {"DLL_Client_UpdateStoreHouse", 7, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_UpdateStoreHouse(101, 102, 103, 104, 105, 106, 107);
         }},
        {"DLL_Client_AddStoreHouseFollower", 5, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_AddStoreHouseFollower(101, 102, 103, 104, 105);
         }},
        {"DLL_Client_SelectStoreHouseFollower", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_SelectStoreHouseFollower(101, 102, 103, 104); }},
        {"DLL_Client_CreateStoreSyncFolder", 9, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_CreateStoreSyncFolder(101, 102, 103, 104, 105, 106, 107, 108, 109);
         }},
        {"DLL_Client_SelectStoreHouseSyncFolderFollower", 5, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_SelectStoreHouseSyncFolderFollower(101, 102, 103, 104, 105);
         }},
        {"DLL_Client_SelectStoreHouse", 4, false,
         [](MessagingDll& m) -> qint64 { return m.DLL_Client_SelectStoreHouse(101, 102, 103, 104); }},
        {"DLL_Client_SelectStoreHouseSyncFolder", 4, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_SelectStoreHouseSyncFolder(101, 102, 103, 104);
         }},
        {"DLL_Client_AddStoreHouseSyncFolderFollower", 7, false,
         [](MessagingDll& m) -> qint64 {
             return m.DLL_Client_AddStoreHouseSyncFolderFollower(101, 102, 103, 104, 105, 106, 107);
         }},
        {"DLL_Test", 0, false, [](MessagingDll& m) -> qint64 { return m.DLL_Test(); }},
        {"DLL_SetAppPath", 1, false, [](MessagingDll& m) -> qint64 { return m.DLL_SetAppPath(101); }},
    };
    return wrappers;
}

// Builds the list the stub should have recorded for a wrapper's call in the table.
// DLL_getuserAllMac, with two arguments, gives the address of kText and then 102.
QList<std::intptr_t> ExpectedArguments(const Wrapper& wrapper) {
    QList<std::intptr_t> args;
    for (int i = 1; i <= wrapper.argumentCount; ++i)
        args << 100 + i;
    // These three take a C string first, so the address of kText replaces 101. QByteArray compares
    // the characters, where == on two char pointers would compare addresses. A new wrapper with a
    // leading string must be added here as well as in the table.
    if (QByteArray(wrapper.name) == "DLL_getuserAllMac" || QByteArray(wrapper.name) == "DLL_getFriendList" ||
        QByteArray(wrapper.name) == "DLL_UserGroupID")
        args[0] = reinterpret_cast<std::intptr_t>(kText);
    return args;
}

// Gives each wrapper a row named after its export, so a failure names the wrapper at fault. The
// row carries only the index, and the test fetches the Wrapper itself from the table.
void AddWrapperRows() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < Wrappers().size(); ++i)
        QTest::newRow(Wrappers()[i].name) << i;
}

} // namespace

// A wrapper called with an argument that its check refuses.
using CheckedCall = std::function<int(MessagingDll&)>;
// Lets a QVariant hold the function, which a test data column requires. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(CheckedCall)

class TestRetiredMessaging : public QObject {
    Q_OBJECT
    void* m_stub = nullptr;
    // Loads like the full stub but lacks the DLL_ exports, so it tests a failed symbol lookup as
    // opposed to an absent library.
    void* m_emptyStub = nullptr;
    // Points into the memory of m_stub, so it is valid only until that library is unloaded.
    StubCall* m_last = nullptr;

private slots:
    // Runs once, before the first init(), so the check of the global sees the value the program
    // itself starts with. If a check fails here, Qt Test runs none of the test functions.
    void initTestCase() {
        // As the program starts: no library.
        QCOMPARE(g_hMessagingDll, nullptr);
        // Both macros must expand to string literals holding absolute paths, since the loader
        // refuses relative ones.
        m_stub = ModuleLoader::Load(QStringLiteral(KIV_MESSAGING_STUB));
        m_emptyStub = ModuleLoader::Load(QStringLiteral(KIV_MESSAGING_STUB_EMPTY));
        // A failed QVERIFY returns from the function, so no symbol is looked up in a module that
        // did not load.
        QVERIFY(m_stub);
        QVERIFY(m_emptyStub);
        // The cast fixes the signature by hand and must agree with the declaration of
        // Stub_LastCall in the stub.
        auto lastCall = reinterpret_cast<StubCall* (*)()>(ModuleLoader::Symbol(m_stub, "Stub_LastCall"));
        QVERIFY(lastCall);
        m_last = lastCall();
    }
    // Runs before each test function and each data row. Some tests leave the global pointing at a
    // stub, and without this reset the next one would not start without a library.
    void init() { g_hMessagingDll = nullptr; }
    void cleanupTestCase() {
        // Cleared first, so the global never holds the handle of an unloaded module.
        g_hMessagingDll = nullptr;
        ModuleLoader::Unload(m_stub);
        ModuleLoader::Unload(m_emptyStub);
    }

    // Only a file named by an absolute path loads; the null module has no exports, not even the program's.
    void moduleLoaderRefuses_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        // The system's dynamic loader would normally find this name on its search path, so a null
        // result shows that Load itself turns it down.
        QTest::newRow("system library by name") << QStringLiteral("libc.so.6");
        QTest::newRow("relative") << QStringLiteral("tests/retired_messaging/libkiv_messaging_stub.so");
        // Absolute, so this row fails because the file is absent and not because of the form of
        // the path.
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/libmessaging.so");
    }
    void moduleLoaderRefuses() {
        QFETCH(QString, path);
        QCOMPARE(ModuleLoader::Load(path), nullptr);
    }
    void moduleLoaderSymbols() {
        // On Linux, dlsym with a null handle searches the whole program, where malloc exists. A
        // null result shows that Symbol does not end up in that search.
        QCOMPARE(ModuleLoader::Symbol(nullptr, "malloc"), nullptr);
        QCOMPARE(ModuleLoader::Symbol(nullptr, "DLL_Test"), nullptr);
        // The counterpart to the null results around it: the lookup does work for a name that the
        // module exports.
        QVERIFY(ModuleLoader::Symbol(m_stub, "DLL_Test"));
        QCOMPARE(ModuleLoader::Symbol(m_stub, "DLL_Missing"), nullptr);
        QCOMPARE(ModuleLoader::Symbol(m_stub, ""), nullptr);
        QCOMPARE(ModuleLoader::Symbol(m_stub, nullptr), nullptr);
        // The module is loaded but has no such export, the state failsWithoutLibrary relies on for
        // its second half.
        QCOMPARE(ModuleLoader::Symbol(m_emptyStub, "DLL_Test"), nullptr);
    }

    void failsWithoutLibrary_data() { AddWrapperRows(); }
    void failsWithoutLibrary() {
        QFETCH(int, index);
        const Wrapper& wrapper = Wrappers()[index];
        MessagingDll messaging;
        // init() has left the global null, so this is the case without a library: false for a flag
        // wrapper, -1 for the others.
        QCOMPARE(wrapper.call(messaging), wrapper.flag ? 0 : -1);
        // Now a library is there but the export is missing, and the wrapper must fail in the same
        // way. The same object is used again, so the wrapper has to read the global at the time of
        // the call.
        g_hMessagingDll = m_emptyStub;
        QCOMPARE(wrapper.call(messaging), wrapper.flag ? 0 : -1);
    }

    void forwardsToTheExport_data() { AddWrapperRows(); }
    void forwardsToTheExport() {
        QFETCH(int, index);
        const Wrapper& wrapper = Wrappers()[index];
        g_hMessagingDll = m_stub;
        MessagingDll messaging;
        // The counter carries on from earlier rows, so only its increase says anything about this
        // call.
        const int callsBefore = m_last->calls;
        const qint64 result = wrapper.call(messaging);
        // Exactly one more call means that the wrapper reached an export and did not call it
        // twice. The name check below then shows that it was the right one.
        QCOMPARE(m_last->calls, callsBefore + 1);
        QCOMPARE(QByteArray(m_last->name), QByteArray(wrapper.name));
        // Takes only the first count slots, as later ones may hold arguments of an earlier call.
        // Comparing lists also catches a wrong number of arguments.
        QCOMPARE(QList<std::intptr_t>(m_last->args, m_last->args + m_last->count),
                 ExpectedArguments(wrapper));
        // A flag wrapper gives 1 and most others pass the stub's answer through, so
        // DLL_Cont_connect with three arguments gives 7003. DLL_userClientLogout is the exception:
        // it returns 0 whatever number the stub gave.
        if (wrapper.flag)
            QCOMPARE(result, 1);
        else if (QByteArray(wrapper.name) == "DLL_userClientLogout")
            QCOMPARE(result, 0); // the export answered 7003
        else
            QCOMPARE(result, 7000 + wrapper.argumentCount);

        // Nothing is cached: without the library the same wrapper fails again.
        g_hMessagingDll = nullptr;
        QCOMPARE(wrapper.call(messaging), wrapper.flag ? 0 : -1);
    }

    // The rows cover an empty or null user string and a member count below 1. The remaining
    // arguments are arbitrary small numbers, since the call should end before they matter.
    void rejectsArgumentsBeforeLookup_data() {
        QTest::addColumn<CheckedCall>("call");
        QTest::newRow("mac list, empty user")
            << CheckedCall([](MessagingDll& m) { return m.DLL_getuserAllMac("", 1); });
        QTest::newRow("mac list, null user")
            << CheckedCall([](MessagingDll& m) { return m.DLL_getuserAllMac(nullptr, 1); });
        QTest::newRow("friend list, empty user")
            << CheckedCall([](MessagingDll& m) { return m.DLL_getFriendList("", 1, 2, 3); });
        QTest::newRow("group id, empty user")
            << CheckedCall([](MessagingDll& m) { return m.DLL_UserGroupID("", 1, 2); });
        QTest::newRow("group members, none")
            << CheckedCall([](MessagingDll& m) { return m.DLL_GroupMembers(0, 1, 2); });
        // Together with the zero row and the passing call with 1 at the end of the test, this pins
        // the limit: the count must be at least 1.
        QTest::newRow("group members, negative")
            << CheckedCall([](MessagingDll& m) { return m.DLL_GroupMembers(-3, 1, 2); });
    }
    void rejectsArgumentsBeforeLookup() {
        QFETCH(CheckedCall, call);
        MessagingDll messaging;
        // No library is set yet, and the result is -2 and not the -1 of a missing library, so the
        // arguments are checked first.
        QCOMPARE(call(messaging), -2);
        g_hMessagingDll = m_stub;
        const int callsBefore = m_last->calls;
        // With the full stub in place the answer must stay the same, and the unchanged call
        // counter proves that no export was reached.
        QCOMPARE(call(messaging), -2);
        QCOMPARE(m_last->calls, callsBefore);
        // One member is enough to pass the check.
        QCOMPARE(messaging.DLL_GroupMembers(1, 2, 3), 7003);
    }
};

// Makes a main() with a QCoreApplication, so the tests need no display. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp, and Qt finds the test slots through
// it.
QTEST_GUILESS_MAIN(TestRetiredMessaging)
#include "tst_messaging.moc"
