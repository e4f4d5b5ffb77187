// A stand-in for the outside messaging library: every export notes its name and arguments and answers
// StubAnswer(argument count), flag exports true. Built without KIV_STUB_EXPORTS it exports none of them.

#include <cstdint>
#include <cstring>
#include <initializer_list>

// C linkage keeps each symbol's plain name, so the test can look it up by string. Default
// visibility keeps it in the dynamic symbol table even when the build hides symbols.
#define STUB_API extern "C" __attribute__((visibility("default")))

using A = std::intptr_t;

// The test declares the same struct and reads this one through a pointer, so field order, types
// and array sizes must change in both places together.
struct StubCall {
    char name[64];
    int count;
    // The widest export, DLL_FileSendorRecv, fills 14 of the 16 slots. An export with more than 16
    // arguments needs a larger array here and in the test's copy.
    std::intptr_t args[16];
    // Runs on across calls and is never reset, so a reader compares the values before and after a
    // call.
    int calls;
};

// Static storage starts zeroed, so the name is terminated and the counters are 0 before the first
// call.
static StubCall g_last;

// Stands outside the #ifdef, so both builds export it. The address stays the same while the
// library is loaded: one fetch is enough to watch later calls.
STUB_API StubCall* Stub_LastCall() {
    return &g_last;
}

#ifdef KIV_STUB_EXPORTS

static int Record(const char* name, std::initializer_list<std::intptr_t> args) {
    // strncpy zero-fills the rest of the field, so nothing of a longer earlier name remains. The
    // last byte is never written and keeps its initial zero as terminator.
    std::strncpy(g_last.name, name, sizeof g_last.name - 1);
    // The count is also the write index. Slots past it keep values from earlier calls, so a reader
    // must stop at count.
    g_last.count = 0;
    for (std::intptr_t arg : args)
        g_last.args[g_last.count++] = arg;
    ++g_last.calls;
    // Three arguments give 7003, and none give 7000.
    return 7000 + g_last.count;
}

// Keeps the address and not the text, so the test can tell that the very same pointer arrived.
static std::intptr_t Arg(const char* text) {
    return reinterpret_cast<std::intptr_t>(text);
}

// The recorded name is made from the exported identifier, so the two can't drift apart. The
// parameter list comes in its own parentheses, which keeps its commas inside one macro argument,
// and the values follow as the variadic part.
#define INT_EXPORT(name, params, ...)                                                                        \
    STUB_API int name params {                                                                               \
        return Record(#name, {__VA_ARGS__});                                                                 \
    }
// Drops the number Record returns, as a flag export only reports success.
#define FLAG_EXPORT(name, params, ...)                                                                       \
    STUB_API bool name params {                                                                              \
        Record(#name, {__VA_ARGS__});                                                                        \
        return true;                                                                                         \
    }

// With C linkage the symbol carries no parameter types, so neither linker nor loader notices a
// signature that differs from the caller's. Types and order here must match those the wrappers
// call with.
FLAG_EXPORT(DLL_LoadDll, ())
FLAG_EXPORT(DLL_add_socket_list, (A a1), a1)
INT_EXPORT(DLL_Cont_setsocket, (A a1, A a2), a1, a2)
INT_EXPORT(DLL_Cont_connect, (A a1, A a2, A a3), a1, a2, a3)
FLAG_EXPORT(DLL_Cont_send, (A a1, A a2, A a3), a1, a2, a3)
FLAG_EXPORT(DLL_Cont_recv, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
FLAG_EXPORT(DLL_Cont_close, (A a1), a1)
INT_EXPORT(DLL_LOG_in, (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, A a9, A a10), a1, a2, a3, a4, a5, a6,
           a7, a8, a9, a10)
INT_EXPORT(DLL_login_user, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_getinfor_user, (A a1, A a2), a1, a2)
INT_EXPORT(DLL_setinfor_user, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_upimagedata, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_userClientLogout, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_getuserAllMac, (const char* a1, A a2), Arg(a1), a2)
INT_EXPORT(DLL_getGetUserMsg, (A a1, A a2), a1, a2)
INT_EXPORT(DLL_getFriendList, (const char* a1, A a2, A a3, A a4), Arg(a1), a2, a3, a4)
INT_EXPORT(DLL_sendAddfriend, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_UserGroupID, (const char* a1, A a2, A a3), Arg(a1), a2, a3)
INT_EXPORT(DLL_GroupMembers, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_sendmessagetoMac, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_isHaveThisEML, (A a1), a1)
INT_EXPORT(DLL_userAddBatchFriends, (A a1, A a2, A a3, A a4, A a5), a1, a2, a3, a4, a5)
INT_EXPORT(DLL_GetUserUndeterminedFriends, (A a1, A a2, A a3), a1, a2, a3)
INT_EXPORT(DLL_Cont_ClientUploadOfflineFile, (A a1, A a2, A a3, A a4, A a5, A a6, A a7), a1, a2, a3, a4, a5,
           a6, a7)
INT_EXPORT(DLL_FileSendorRecv,
           (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, int a9, int a10, A a11, A a12, A a13, A a14), a1,
           a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14)
INT_EXPORT(DLL_Recv_add_socket, (A a1, A a2), a1, a2)
INT_EXPORT(DLL_Close_socket, (A a1), a1)
INT_EXPORT(DLL_Reconnect,
           (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, int a9, int a10, A a11, A a12, A a13), a1, a2, a3,
           a4, a5, a6, a7, a8, a9, a10, a11, a12, a13)
INT_EXPORT(DLL_Client_UploadShare, (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, A a9), a1, a2, a3, a4, a5,
           a6, a7, a8, a9)
INT_EXPORT(DLL_Client_DeleteShare, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_AddShareFollower, (A a1, A a2, A a3, A a4, A a5), a1, a2, a3, a4, a5)
INT_EXPORT(DLL_Client_GetShares, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_GetShareComments, (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8), a1, a2, a3, a4, a5,
           a6, a7, a8)
INT_EXPORT(DLL_Client_GetShareFollower, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_SetShareDiscussion, (A a1, A a2, A a3, A a4, A a5), a1, a2, a3, a4, a5)
INT_EXPORT(DLL_Client_CreateStoreHouse, (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, A a9), a1, a2, a3,
           a4, a5, a6, a7, a8, a9)
INT_EXPORT(DLL_Client_UpdateStoreHouse, (A a1, A a2, A a3, A a4, A a5, A a6, A a7), a1, a2, a3, a4, a5, a6,
           a7)
INT_EXPORT(DLL_Client_AddStoreHouseFollower, (A a1, A a2, A a3, A a4, A a5), a1, a2, a3, a4, a5)
INT_EXPORT(DLL_Client_SelectStoreHouseFollower, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_CreateStoreSyncFolder, (A a1, A a2, A a3, A a4, A a5, A a6, A a7, A a8, A a9), a1, a2,
           a3, a4, a5, a6, a7, a8, a9)
INT_EXPORT(DLL_Client_SelectStoreHouseSyncFolderFollower, (A a1, A a2, A a3, A a4, A a5), a1, a2, a3, a4, a5)
INT_EXPORT(DLL_Client_SelectStoreHouse, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_SelectStoreHouseSyncFolder, (A a1, A a2, A a3, A a4), a1, a2, a3, a4)
INT_EXPORT(DLL_Client_AddStoreHouseSyncFolderFollower, (A a1, A a2, A a3, A a4, A a5, A a6, A a7), a1, a2, a3,
           a4, a5, a6, a7)
INT_EXPORT(DLL_Test, ())
INT_EXPORT(DLL_SetAppPath, (A a1), a1)

#endif
