/*
 * Forwards calls to a dynamically loaded library, one wrapper per export. Each wrapper passes its
 * own name through __func__, and Forward looks up the export of that name and calls it with the
 * same arguments. If nothing is found, the wrapper returns its failure value: false for the bool
 * wrappers, -1 for the int ones. A few wrappers check their first argument before the lookup and
 * answer -2. The library handle is the only shared state, set once at static initialisation.
 */
#include "MessagingDll.h"
#include "ModuleLoader.h"

#include <QString>

// The client loads the library under an empty name, which binds none.
void* g_hMessagingDll = ModuleLoader::Load(QString());

namespace {

// Stands for a call that could not be made; an export that itself returns -1 looks the same to the
// caller.
const int kFailed = -1;
// Given before any lookup, so a bad argument yields -2 even when the library is missing.
const int kRejected = -2;

// The function pointer type of an export. It must match the real signature, because nothing checks
// it at run time.
template <typename R, typename... Args> using ExportCall = R (*)(Args...);

// The export of that name in the library, looked up on every call; null when the library or the export is
// missing.
template <typename R, typename... Args> ExportCall<R, Args...> Export(const char* name) {
    // The cast accepts any type, so a wrong R or Args shows up only when the export is called.
    return reinterpret_cast<ExportCall<R, Args...>>(ModuleLoader::Symbol(g_hMessagingDll, name));
}

// The failure value fixes the return type and the arguments fix the parameter types: false with
// one argument means an export taking that one type and returning bool. Leaving out an argument in
// a wrapper therefore still compiles, but calls the export with the wrong signature.
template <typename R, typename... Args> R Forward(const char* name, R failure, Args... args) {
    const auto call = Export<R, Args...>(name);
    return call ? call(args...) : failure;
}

// The null test has to come first, as the second one reads the first character.
bool IsEmpty(const char* text) {
    return !text || !*text;
}

} // namespace

bool MessagingDll::DLL_LoadDll() {
    // __func__ is the bare method name without the class, here DLL_LoadDll, so renaming a wrapper
    // also changes the export it looks for. The call does not load the library itself; it only
    // runs the export of this name.
    return Forward(__func__, false);
}

bool MessagingDll::DLL_add_socket_list(MessagingArg a1) {
    return Forward(__func__, false, a1);
}

// Fails with -1 while the send, recv and close wrappers below fail with false. Testing this result
// as a truth value would take -1 for success.
int MessagingDll::DLL_Cont_setsocket(MessagingArg a1, MessagingArg a2) {
    return Forward(__func__, kFailed, a1, a2);
}

int MessagingDll::DLL_Cont_connect(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, kFailed, a1, a2, a3);
}

bool MessagingDll::DLL_Cont_send(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, false, a1, a2, a3);
}

bool MessagingDll::DLL_Cont_recv(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    return Forward(__func__, false, a1, a2, a3, a4);
}

bool MessagingDll::DLL_Cont_close(MessagingArg a1) {
    return Forward(__func__, false, a1);
}

// The ten arguments go on unchecked and in the same order, as in the other plain wrappers.
int MessagingDll::DLL_LOG_in(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                             MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                             MessagingArg a9, MessagingArg a10) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

int MessagingDll::DLL_login_user(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, kFailed, a1, a2, a3);
}

int MessagingDll::DLL_getinfor_user(MessagingArg a1, MessagingArg a2) {
    return Forward(__func__, kFailed, a1, a2);
}

int MessagingDll::DLL_setinfor_user(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_upimagedata(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, kFailed, a1, a2, a3);
}

// Does not use Forward, because the export's result must be dropped: if the library answers -1 the
// caller still gets 0, and -1 is returned only when the export is not found.
int MessagingDll::DLL_userClientLogout(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    const auto logout = Export<int, MessagingArg, MessagingArg, MessagingArg>(__func__);
    if (!logout)
        return kFailed;
    logout(a1, a2, a3); // the library's answer to a logout means nothing to the caller
    return 0;
}

// A null or empty first argument gives -2 and never reaches the library; the second is passed on
// unchecked.
int MessagingDll::DLL_getuserAllMac(const char* a1, MessagingArg a2) {
    if (IsEmpty(a1))
        return kRejected;
    return Forward(__func__, kFailed, a1, a2);
}

int MessagingDll::DLL_getGetUserMsg(MessagingArg a1, MessagingArg a2) {
    return Forward(__func__, kFailed, a1, a2);
}

// Only the first argument is checked here too.
int MessagingDll::DLL_getFriendList(const char* a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    if (IsEmpty(a1))
        return kRejected;
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_sendAddfriend(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_UserGroupID(const char* a1, MessagingArg a2, MessagingArg a3) {
    if (IsEmpty(a1))
        return kRejected;
    return Forward(__func__, kFailed, a1, a2, a3);
}

// The first argument must be at least 1: 0 gives -2, 1 is passed on.
int MessagingDll::DLL_GroupMembers(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    if (a1 < 1)
        return kRejected;
    return Forward(__func__, kFailed, a1, a2, a3);
}

int MessagingDll::DLL_sendmessagetoMac(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, kFailed, a1, a2, a3);
}

int MessagingDll::DLL_isHaveThisEML(MessagingArg a1) {
    return Forward(__func__, kFailed, a1);
}

int MessagingDll::DLL_userAddBatchFriends(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                          MessagingArg a5) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5);
}

int MessagingDll::DLL_GetUserUndeterminedFriends(MessagingArg a1, MessagingArg a2, MessagingArg a3) {
    return Forward(__func__, kFailed, a1, a2, a3);
}

int MessagingDll::DLL_Cont_ClientUploadOfflineFile(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                   MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                                   MessagingArg a7) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7);
}

int MessagingDll::DLL_FileSendorRecv(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                     MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                                     unsigned char a9, unsigned char a10, MessagingArg a11, MessagingArg a12,
                                     MessagingArg a13, MessagingArg a14) {
    // The two byte arguments are widened to int so that the deduced export type has int in those
    // places; 255 arrives as 255, not as a negative number. Without the casts the export would be
    // called through a type with unsigned char parameters.
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, int(a9), int(a10), a11, a12, a13, a14);
}

int MessagingDll::DLL_Recv_add_socket(MessagingArg a1, MessagingArg a2) {
    return Forward(__func__, kFailed, a1, a2);
}

int MessagingDll::DLL_Close_socket(MessagingArg a1) {
    return Forward(__func__, kFailed, a1);
}

int MessagingDll::DLL_Reconnect(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                                unsigned char a9, unsigned char a10, MessagingArg a11, MessagingArg a12,
                                MessagingArg a13) {
    // Takes the same first 13 parameters as DLL_FileSendorRecv, with the same widening of the two
    // bytes, but has no fourteenth.
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, int(a9), int(a10), a11, a12, a13);
}

int MessagingDll::DLL_Client_UploadShare(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                         MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                                         MessagingArg a9) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

int MessagingDll::DLL_Client_DeleteShare(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_Client_AddShareFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4, MessagingArg a5) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5);
}

int MessagingDll::DLL_Client_GetShares(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_Client_GetShareComments(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                              MessagingArg a7, MessagingArg a8) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8);
}

int MessagingDll::DLL_Client_GetShareFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_Client_SetShareDiscussion(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                MessagingArg a4, MessagingArg a5) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5);
}

int MessagingDll::DLL_Client_CreateStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                              MessagingArg a7, MessagingArg a8, MessagingArg a9) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

// Takes seven arguments where DLL_Client_CreateStoreHouse takes nine, so the two argument lists
// cannot be swapped.
int MessagingDll::DLL_Client_UpdateStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                              MessagingArg a7) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7);
}

int MessagingDll::DLL_Client_AddStoreHouseFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                   MessagingArg a4, MessagingArg a5) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5);
}

int MessagingDll::DLL_Client_SelectStoreHouseFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                      MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

int MessagingDll::DLL_Client_CreateStoreSyncFolder(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                   MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                                   MessagingArg a7, MessagingArg a8, MessagingArg a9) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

// Takes one argument more than DLL_Client_SelectStoreHouseFollower.
int MessagingDll::DLL_Client_SelectStoreHouseSyncFolderFollower(MessagingArg a1, MessagingArg a2,
                                                                MessagingArg a3, MessagingArg a4,
                                                                MessagingArg a5) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5);
}

int MessagingDll::DLL_Client_SelectStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

// Has the same parameters as DLL_Client_SelectStoreHouse, so the compiler cannot notice if one is
// called in place of the other.
int MessagingDll::DLL_Client_SelectStoreHouseSyncFolder(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                        MessagingArg a4) {
    return Forward(__func__, kFailed, a1, a2, a3, a4);
}

// Seven arguments, against five for DLL_Client_AddStoreHouseFollower.
int MessagingDll::DLL_Client_AddStoreHouseSyncFolderFollower(MessagingArg a1, MessagingArg a2,
                                                             MessagingArg a3, MessagingArg a4,
                                                             MessagingArg a5, MessagingArg a6,
                                                             MessagingArg a7) {
    return Forward(__func__, kFailed, a1, a2, a3, a4, a5, a6, a7);
}

int MessagingDll::DLL_Test() {
    // With no arguments the export type is deduced from the failure value alone, as a function
    // without parameters that returns int.
    return Forward(__func__, kFailed);
}

// Passes the value on and keeps no copy here; without the export it is dropped and -1 returned.
int MessagingDll::DLL_SetAppPath(MessagingArg a1) {
    return Forward(__func__, kFailed, a1);
}
