#pragma once

#include <cstdint>

// Kept for compatibility: nothing in the client creates a MessagingDll or calls a wrapper.
//
// Binding of the outside instant-messaging and file-sharing library: one member per export, named as the
// export it wraps. Each call looks its export up again in g_hMessagingDll and forwards the arguments in
// order. A missing library or export gives the failure value (false, or -1 for the integer wrappers); an
// argument that a wrapper checks gives -2 before any lookup. Nothing is kept or logged, so any thread may
// call.
//
// The client loads no library (g_hMessagingDll is null), so every wrapper fails.

// One argument as the library takes it: a pointer or an integer, pointer-sized (32 bits in the 32-bit
// client). Byte arguments go out widened to int.
using MessagingArg = std::intptr_t;

// The library's module; null ("no library") unless a test puts a module of its own here.
extern void* g_hMessagingDll;

class MessagingDll {
public:
    bool DLL_LoadDll();
    bool DLL_add_socket_list(MessagingArg a1);
    int DLL_Cont_setsocket(MessagingArg a1, MessagingArg a2);
    int DLL_Cont_connect(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    bool DLL_Cont_send(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    bool DLL_Cont_recv(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    bool DLL_Cont_close(MessagingArg a1);
    int DLL_LOG_in(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4, MessagingArg a5,
                   MessagingArg a6, MessagingArg a7, MessagingArg a8, MessagingArg a9, MessagingArg a10);
    int DLL_login_user(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    int DLL_getinfor_user(MessagingArg a1, MessagingArg a2);
    int DLL_setinfor_user(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_upimagedata(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    // 0 once the export has run, whatever it answered.
    int DLL_userClientLogout(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    // a1 is a C string; an empty one (or null) gives -2.
    int DLL_getuserAllMac(const char* a1, MessagingArg a2);
    int DLL_getGetUserMsg(MessagingArg a1, MessagingArg a2);
    // a1 is a C string; an empty one (or null) gives -2.
    int DLL_getFriendList(const char* a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_sendAddfriend(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    // a1 is a C string; an empty one (or null) gives -2.
    int DLL_UserGroupID(const char* a1, MessagingArg a2, MessagingArg a3);
    // a1 is a count; below 1 gives -2.
    int DLL_GroupMembers(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    int DLL_sendmessagetoMac(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    int DLL_isHaveThisEML(MessagingArg a1);
    int DLL_userAddBatchFriends(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                MessagingArg a5);
    int DLL_GetUserUndeterminedFriends(MessagingArg a1, MessagingArg a2, MessagingArg a3);
    int DLL_Cont_ClientUploadOfflineFile(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                         MessagingArg a5, MessagingArg a6, MessagingArg a7);
    int DLL_FileSendorRecv(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                           MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                           unsigned char a9, unsigned char a10, MessagingArg a11, MessagingArg a12,
                           MessagingArg a13, MessagingArg a14);
    int DLL_Recv_add_socket(MessagingArg a1, MessagingArg a2);
    int DLL_Close_socket(MessagingArg a1);
    int DLL_Reconnect(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4, MessagingArg a5,
                      MessagingArg a6, MessagingArg a7, MessagingArg a8, unsigned char a9, unsigned char a10,
                      MessagingArg a11, MessagingArg a12, MessagingArg a13);
    int DLL_Client_UploadShare(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                               MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                               MessagingArg a9);
    int DLL_Client_DeleteShare(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_Client_AddShareFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                    MessagingArg a5);
    int DLL_Client_GetShares(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_Client_GetShareComments(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                    MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8);
    int DLL_Client_GetShareFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_Client_SetShareDiscussion(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                      MessagingArg a5);
    int DLL_Client_CreateStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                    MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                                    MessagingArg a9);
    int DLL_Client_UpdateStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                    MessagingArg a5, MessagingArg a6, MessagingArg a7);
    int DLL_Client_AddStoreHouseFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                         MessagingArg a5);
    int DLL_Client_SelectStoreHouseFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                            MessagingArg a4);
    int DLL_Client_CreateStoreSyncFolder(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4,
                                         MessagingArg a5, MessagingArg a6, MessagingArg a7, MessagingArg a8,
                                         MessagingArg a9);
    int DLL_Client_SelectStoreHouseSyncFolderFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                      MessagingArg a4, MessagingArg a5);
    int DLL_Client_SelectStoreHouse(MessagingArg a1, MessagingArg a2, MessagingArg a3, MessagingArg a4);
    int DLL_Client_SelectStoreHouseSyncFolder(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                              MessagingArg a4);
    int DLL_Client_AddStoreHouseSyncFolderFollower(MessagingArg a1, MessagingArg a2, MessagingArg a3,
                                                   MessagingArg a4, MessagingArg a5, MessagingArg a6,
                                                   MessagingArg a7);
    int DLL_Test();
    int DLL_SetAppPath(MessagingArg a1);
};
