#pragma once

#include "IF_UiNotifier.h"
#include "IF_UiPageHost.h"
#include "MenuItemDataModel.h"
#include "ShowItemDataModel.h"
#include "StringMap.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Json {
class Value;
}

class CommonDataDriver;
class FilterMenuGroup;
class IF_BrowseView;
class IF_MainWindow;
class IF_SelectPagesBar;
class PageRegistry;
class IF_Ui_FilterBar;
class LoadingWaits;
class QMouseEvent;
class QTimer;
class UI_DataFilter;
class UiFileChooser;
class ZB_Stting;

// The client's central UI controller. Every window, page and popup of both editions registers here under its
// page id and is shown, hidden and refreshed through it; pages post request codes to the dispatcher through
// it and are refreshed by the answers; tips, tray balloons and the loading mask reach the user through it.
// Pages never call each other: they call slots here, which forward by page id.
//
// It also stands for the page manager where the lower libraries reach up: it implements IF_UiNotifier for
// the data drivers and IF_UiPageHost for the common widgets, and registers the widget library's file
// chooser, all in Init.
//
// Threads: everything runs on the GUI thread except where a comment says otherwise. Tips and the loading
// mask may be raised from any thread; they are handed to the GUI thread. Each of the page, filter,
// page-to-filter, title and download maps has its own mutex; no operation holds two of them at once, and
// none is held across a call into a page or a filter.
//
// Window and page pointers are guarded: a member never reaches a widget that is gone.
class UiDriverManager : public QObject,
                        public VoskMibSingleton<UiDriverManager>,
                        public IF_UiNotifier,
                        public IF_UiPageHost {
    Q_OBJECT
public:
    // ---- Construction and page registry ----

    // Once, right after the first Instance(): the drag monitor, the self-connections that hand tips and the
    // mask to the GUI thread, the lower libraries' interfaces, every data driver and the dispatcher's wiring.
    void Init();
    // Keeps the main window; returns the manager.
    UiDriverManager* SetMainWidget(QWidget* mainWindow);
    QWidget* GetMainWidget() const;
    // Records a window or page under its id: a fixed member, the page map of the content pages, or both.
    // Ids the manager does not know (8, 311, 318, 90000, 100000 and the rest) are accepted and ignored.
    void RegisterPage(QWidget* page, int pageId);
    // Forgets the content pages (the page map and their members) and the pages still to be made, before
    // their edition container goes.
    void ClearPages();
    // The content page registered under the id, or null. The waiting page that registers the id is made now.
    QWidget* GetPage(int pageId);
    // The widget kept for a page id, in its member or the page map; null when none. The waiting page that
    // registers the id is made now.
    QWidget* GetPageMember(int pageId);
    // The making, holding and letting go of the content pages (see PageRegistry). GUI thread.
    PageRegistry* GetPageRegistry();
    // The container of the last edition goes: its pages are forgotten, it is cut off from every object that
    // outlives it and deleted a page at a time (PageRegistry::LetGo).
    void LetGoEdition(QWidget* container);
    // A copy of the page map, taken under its mutex: the pages made so far.
    QMap<int, QPointer<QWidget>> PageMapCopy();
    // The common data driver of this run (null before the main window has made it).
    CommonDataDriver* GetCommonDataDriver() const;
    int GetCurrentMainPageId() const { return m_currentMainPageId; }
    void SetCurrentMainPageId(int pageId) { m_currentMainPageId = pageId; }

    // ---- State of the current login ----

    // 3 Generic, any other value Interior.
    int GetLoginSource() const { return m_loginSource; }
    void SetLoginSource(int source) { m_loginSource = source; }
    bool IsRemoteLogin() const { return m_remoteLogin; }
    void SetRemoteLogin(bool remote) { m_remoteLogin = remote; }
    int GetLoginCount() const { return m_loginCount; }
    // True once the edition container of the current login is built; dispatcher answers wait for it.
    bool IsEditionReady() const { return m_editionReady; }
    void SetEditionReady(bool ready) { m_editionReady = ready; }
    bool IsMiniMode() const { return m_miniMode; }

    // ---- Login completion and logout ----

    // On the login thread after a successful sign-in; the account (and the password, while "remember" is on)
    // is stored on the GUI thread.
    void StoreLastLogin(std::string account, std::string password);
    // On the login thread after StoreLastLogin: titles, filters and the catalogue.
    void AfterLoginLoadGoods();
    // The after-login sequence on the GUI thread (the body of slot_call_login_after_succ). This turn builds
    // the edition and has the start page ask for its albums; the rest follows on the next turns of the event
    // loop (AfterLoginRest), and the collected pictures come from a worker. A sign-out or another sign-in
    // before then leaves the turns still to come without effect.
    void AfterLoginInit();
    // True once every turn of the last sign-in has run, its window's show and its request for the collected
    // pictures included (or none is under way).
    bool IsAfterLoginDone() const {
        return m_afterLoginTurnsOf == 0 && m_showTurnOf == 0 && m_collectedRequests == 0;
    }
    // A sign-in that the services took lets the last edition go on a turn of its own, while the catalogue
    // is still loaded on the login thread and before the turn that builds the next edition
    // (slot_call_login_after_succ), so that the two do not add up in one stretch of the GUI thread.
    void LetGoEditionBeforeSignIn();
    void ShowLoggedInUser(std::string userName);
    void DoLogout(int flag = 0);
    // Closes every window of the signed-in account: the side windows (pushed messages, hot news, settings,
    // the news box, the upload window and tools) are hidden, cut off and let go, to be made anew when next
    // asked for; the front-level popups, the model details among them, close with their layer. The sign-out
    // calls it.
    void CloseAccountWindows();
    void ShowLoginWindow();
    bool IsTeamworkUser();
    void SetMiniSetting(bool on);
    void SetMiniSettingFlag(bool on);

    // ---- Request codes ----

    // The "sleep" argument of request code 101, 300, 500, 501 or 801, then the code at the back of the queue.
    void SetGeneralPollInterval(int sleep);
    void SetPushPollInterval(int sleep);
    void SetHotNewsPollInterval(int sleep);
    // The news window the client shows by itself (request code 500): made, its page asked for and brought up,
    // each on a turn of its own, for the sign-in that asked.
    void ShowHotNewsInTurns();
    void SetRollMsgsPollInterval(int sleep);
    void SetOnlineUsersPollInterval(int sleep);
    // Code 800 (my categories) or 802 (albums with incomplete models) at the front of the queue.
    void RequestMyCategoriesRefresh();
    void RequestCompletedModelsRefresh();
    // The three connections with the dispatcher and the login driver; run once by Init.
    void ConnectDataDriverSignals();

    // ---- Tips and the loading mask (any thread) ----

    // Tray balloons under the three titles of the page manager.
    void ShowTip(const QString& message) override;
    void ShowTaskTip(const QString& text) override;
    void ShowCollectionTip(const QString& text) override;
    // Kind 1 stays 5000 ms, kind 2 2000 ms; the extra text is not shown.
    void ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra);
    // The waits the loading mask stands for (LoadingWaits), each signalled by signal_api_start_loading and
    // signal_api_close_loading. Without an asker a wait is the whole window's (the lower libraries' calls);
    // with one it is the wait of the asker's page or popup, and the close of the same asker ends it. Each
    // acts at once on the GUI thread and in the order called from any other.
    void EmitApiStartLoading() override;
    void EmitApiCloseLoading() override;
    void EmitApiStartLoading(QObject* asker);
    void EmitApiCloseLoading(QObject* asker);
    // A wait of the asker's page or popup for a call that runs elsewhere: ended by its number, from any
    // thread.
    int BeginWait(QObject* asker);
    void EndWait(int wait);

    // ---- The rest of IF_UiNotifier and IF_UiPageHost (any thread; run on the GUI thread) ----

    void ApiFinishLoading(const QMap<QString, QString>& status) override;
    void ShowAlbumPage(int flag) override;
    void SwitchTransferHistoryPage(int page, bool flag) override;
    void ShowPushMessageBox() override;
    void SkpFileFinishedLoading(int key, bool ok) override;
    QPoint MainWindowGlobalPos() const override;
    void RegisterPage(int pageId, QWidget* page) override;
    bool GetRollMessage(QString& text, QString& link, int step) override;

    // ---- Page titles and data filters ----

    // On the login thread: the title, page-to-filter and filter maps of the login source's edition. Filters
    // are made once per key and kept across logins.
    void BuildPageTitles();
    // The title a switch to the page shows; empty when the edition gives it none. Any thread.
    QString GetPageTitle(int pageId);
    // The data filter of a page; null when the page has none.
    UI_DataFilter* GetPageDataFilter(int pageId);
    // Any thread (the list loads on a worker). False when the page's request failed; a page without a
    // filter has nothing to fail.
    bool FillPageRows(int pageId, QMap<int, ShowItemDataModel>& rows, int* firstKey);
    // The root category node of the page's filter; the current category node. Both are valid until the
    // filter's next refresh or reset: rows that keep nodes hold GetPageCategoryTree as long.
    MenuItemDataModel* GetPageFilterValue(int pageId);
    MenuItemDataModel* GetPageArgs(int pageId);
    // The page filter's category tree, shared: it stays while the returned pointer is held. Null without one.
    std::shared_ptr<MenuItemDataModel> GetPageCategoryTree(int pageId);
    // Position (0, 1, …) to the child nodes of the filter's current category.
    void SetPageArgs(int pageId, QMap<int, MenuItemDataModel*>* out);
    // One attribute group of the page's filter; an empty group when it holds none. The menu index is not
    // used.
    void FetchPageFilterData(FilterMenuGroup& out, int pageId, int menuIndex, int groupId);
    // The attribute groups of the current category, 1 -> (group id, group name), 2 -> …, in ascending group
    // id: they are asked for on a worker and become the filter's on the GUI thread, where done(count, list)
    // gets them, unless the receiver is gone by then or the filter's groups were asked for again meanwhile.
    // A page without a filter gets none at once.
    void RequestPageFilterList(QObject* receiver, int pageId,
                               std::function<void(int, const QMap<int, QPair<int, QString>>&)> done);
    // Reloads a browse page from its filter without waiting: the total is asked for on a worker, and when it
    // comes the count, the list and the page bar follow, and counted(total) where given, unless a newer
    // request of the page's filter has started meanwhile or the page's list is gone. A page id 0 or a page
    // without a model list counts 0 at once.
    void ReloadPageItems(int pageId, std::function<void(int total)> counted = {});
    // The items of a browse page changed under it (a file deleted from the local downloads): its total again,
    // in the background, so the count follows; the page shown stays while the new count still has it.
    void RecountPageItems(int pageId);
    // A browse page's retry after a failed load: on its first page the total again (the page bar follows),
    // on a later page that page alone.
    void RetryPageItems(int pageId);
    void ReloadPageFilterMenus(int pageId);
    void ResetFilterBarsOfFilteredPages();
    void RefreshAllFilters();

    // ---- Browse lookups ----

    IF_BrowseView* GetBrowseView(int pageId);
    IF_SelectPagesBar* GetPager(int pageId);
    IF_Ui_FilterBar* GetFilterBar(int pageId);

    // ---- Twin-process and external commands ----

    void RaiseMainWindow();

    // ---- Main window and local paths ----

    bool IsCursorOutsideMainWindow();
    // Where IsCursorOutsideMainWindow reads the cursor; an empty source restores QCursor::pos.
    void SetCursorPositionSource(std::function<QPoint()> source);
    void CheckDragLeftWindow();
    void PushMainWindowBack(bool top);
    QPoint GetMainWindowGlobalPos() const;
    void ForwardMousePress(QMouseEvent* event);
    void ForwardMouseMove(QMouseEvent* event);
    void ForwardMouseRelease(QMouseEvent* event);
    // The main window's stored rectangle and its geometry setter, for the mini-mode switch.
    QRect GetMainWindowRect() const;
    void ApplyMainWindowGeometry(const QRect& rect);
    void LeaveMiniModeIfOn();
    void ClearKeySearch();
    // The live user configuration; null before the common data driver has made it.
    ZB_Stting* GetPathRecord() const;
    // Local files of a picture or a model-file address; "" when the address would lead out of its folder.
    // Any thread.
    QString GetPicLocalPath(QString url);
    QString GetItemLocalPath(QString url);
    // The item's downloaded file under the item's name, for a drag: a copy of its own (ModelDragCopies), so
    // that what a program does to the dropped file never reaches the downloaded one. Empty while that copy
    // is being made (the first ask starts it on a worker: ask when the row is pressed, ahead of the drag);
    // the file's own path when no such name can be made, or no copy (too large, a failed write).
    QString CopyItemFileAs(ShowItemDataModel item);
    // Removes the item's copies made for drags: its downloaded file was deleted.
    void RemoveItemFileCopies(ShowItemDataModel item);
    // The names a drag of the item may use, in the order they are tried, and its downloaded file in path;
    // none when the file's own name is to be dragged.
    QStringList ItemFileNamesForDrag(const ShowItemDataModel& item, QString* path);
    bool SetModelTypeInCache(int modelId, int fileKind);
    // Never logs the address: the web sign-in carries the user's token.
    void OpenWebLogin(QString url);
    void GetHotNewsText(QString& text, int index);
    void Nop();

    // ---- Model downloads ----

    // The model id in decimal followed by the file type padded to two digits, read as one number; 0 when the
    // text is no number. A key above INT_MAX names no download: such a model is refused.
    static qint64 MakeDownloadKey(int modelId, int fileType);
    // (model id, file type).
    static QPair<int, int> SplitDownloadKey(int key);
    bool Get_ItemFileDownloadProp(int key, QMap<QString, QString>& props);
    bool IsModelFileLoading(int modelId, int fileType);
    // A retry from the transfer history: the record's title is given, so that the new record keeps it when
    // the item cache no longer lists the model. The model's data is looked up on a worker; the download
    // starts (or the expiry tip shows) when it comes, unless the user has signed out meanwhile.
    void RedownloadSkpModelFile(int key, QString recordTitle = QString());
    // Whether the account may download the model's file of the type (1 SketchUp, 2 3ds Max), asked on the
    // service-call pool: done(allowed) on the GUI thread, unless the receiver is gone by then. A failed call
    // allows nothing.
    void CheckModelDownloadPermission(QObject* receiver, int modelId, int fileType, std::function<void(bool)> done);

    // ---- Helper programs and host plug-ins ----

    // Helpers start from the application folder by absolute path; a missing one is logged and not waited
    // for. CallSoftTbHelper and CallKivDesktop wait up to the helper wait (30 s) on the calling thread, a
    // worker (HelperProcess::RunAndWait).
    void CallSoftTbHelper(bool install);
    // Queues the thumbnail helper on the helpers' ordered executor unless the switch is already in that state.
    void SetTbHelperOnOff(bool on);
    void StartTbHelperAtLaunch();
    // On: starts the desktop helper when none runs. Off: ends this user's desktop helpers whose program lies
    // in the application folder, and no other.
    void CallKivDesktop(bool on);
    void StartKivDesktopAtLaunch();
    // How long the helpers are waited for; tests shorten it.
    void SetHelperWaitMs(int ms) { m_helperWaitMs = ms; }
    // "<base>/SketchUp/<version>/SketchUp/Plugins" for every version folder, by name; the base is the
    // "sketchup/data_folder" setting of config.ini, else the desktop's shared data folder.
    QStringList GetSketchUpPluginFolders();
    bool ExtractSkPluginToAllVersions(QString rbzPath);
    int InstallSkPluginToVersions(QString rbzPath, QString& rbName);
    bool PreInstallSkPlugin();
    bool InstallMaxStartScript();
    bool UninstallMaxPlugin();
    void CallMaxUpload();
    void ClearVrTempFolder();
    void ReplayLastExternalArgs();

    // ---- Window prompts ----

    void ShowInteriorLoginTip();

signals:
    void signalAutoLogin();
    void signal_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra);
    void signal_data_driver_need_refresh_from_ui(int code, bool front);
    void signal_show_search_result_count(int count, int extra);
    void signal_api_start_loading();
    void signal_api_close_loading();
    void Signal_Action_Msg(QString action, QString argument);
    void Signal_ShowFormOnFrontLevelByKeyName(QString key, QString argument);
    void signal_collect_a_object(int modelId);
    void signal_ModelTypeChooserButtonClick(int type);
    void Signal_Refresh_MainPage(int pageId);
    void Signal_Refresh_MainPageIndexCollections();
    void Signal_Refresh_MiniMainMiddle_SideBarFilterMenu();
    void Signal_Update_Page_Title(int pageId, QString title);
    void Signal_Update_ItemsCountWhenReLoadItemsOnUI(int pageId, int count);
    void Signal_MainMyCollectionsSwitchPage(int subPage);
    // The user's album lists load again where they stand, no sub-page switched.
    void Signal_MainMyCollectionsRefreshIndex();
    void Signal_Refresh_AlbumObjectsPage(int albumId);
    void Signal_do_search(int scope, QString text);
    void Signal_IsMySalesHintOn(bool on);
    // A model file's download ended (ok: the file is here), after the pages that asked for it heard it.
    void signal_model_file_finished(int modelId, int fileType, bool ok);

public slots:
    // ---- Page registry ----

    // Shows the content page of the id and hides the others; with the title flag also its title and the
    // return from mini mode. An id without a page hides every content page.
    void SwitchPage(int pageId, bool updateTitle = true);

    // ---- Login completion and logout ----

    void showAutoLogin();
    // The secret store answered for the remembered password: a start that waits for it signs in now, unless
    // the user went on meanwhile.
    void RememberedPasswordAnswered();
    void slot_call_login_after_succ();
    void slot_relogin_set(QString userName);
    void slot_logout(int flag);

    // ---- Request codes ----

    void slot_ui_refresh_request_to_data_driver(int code, bool front = false);
    void slot_ui_refresh_request_to_data_driver_args(int code, QMap<QString, QString> args,
                                                     bool front = false);
    void slot_up_log_to_remote(QString text);
    // The dispatcher's answer: the windows concerned by the code are refreshed.
    void slot_ui_need_refresh_from_data_driver(int code);
    void Slot_reload_unread_user_notice_count();
    void Slot_reload_unread_user_new_count();

    // ---- Tips and the loading mask (GUI thread) ----

    void slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra);
    // A wait of the whole window, and the end of the oldest one.
    void Slot_api_start_loading();
    void Slot_api_close_loading();
    // Ends a wait of the whole window; then, unless "code" is 0, shows the call's failure on the mask.
    void Slot_api_finish_loading(StringMap status);
    // A model list's request (reached by name from the list driver, with the list's filter code): a wait of
    // the list's page, and its end, whatever the outcome (the page says a failure itself, with a retry).
    void Slot_api_start_loading(int listCode);
    void Slot_api_finish_loading(StringMap status, int listCode);
    void Slot_Action_Msg(QString action, QString argument);

    // ---- Twin-process and external commands ----

    void slot_udp_msg_from_twins_process(QString message);
    void slot_external_msg_handler(QString commandLine);
    void Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument);

    // ---- Model downloads ----

    // A download of a model file that the same account's session has under way already is joined: the page
    // that asks hears its end too, and nothing else is recorded, queued or reported for it. Another account's
    // download (one that went on past its sign-out) is not: the asking account gets its own.
    void Slot_DownloadSkpFile(int pageId, int modelId, QString url, int fileType = 1);
    void Slot_DownloadSkpFile(int pageId, int modelId);
    void Slot_SkpFile_Finishedloading(int key, bool ok);
    void ChangeSkpDownloaderSavePath();
    bool VerifyModelDownload(int modelId, QString& first, QString& second);
    void Slot_Upload_Record(int kind, int modelId, int flag = 1);
    void Slot_timer_monitor_drag_start();
    void Slot_timer_monitor_drag_done();
    bool Slot_Request_LoadPic_immediately(int kind, int id, QString url, bool front = true);
    void Slot_Request_PicLoader_Actived();

    // ---- Browse routing ----

    void Slot_TopBar_TabNavigation_Switch(int pageId);
    void Slot_SideBarFilterMenuClick(int pageId, int id, MenuItemDataModel* node);
    void Slot_ThirdCtgMenuClick(int pageId, int id, MenuItemDataModel* node);
    void Slot_FilterMenuClick(int pageId, int menuIndex, int valueId, int attributeId, QString text);
    void Slot_StoreTypeGroupButtonClick(int pageId, int choice);
    void Slot_HasLinkChooserButtonClick(int pageId, int choice);
    void Slot_IsFreeChooserButtonClick(int pageId, int choice);
    void Slot_ModelTypeChooserButtonClick(int pageId, int type);
    void Slot_OrderMenuClick(int pageId, int index, QString key);
    void Slot_SelectPageChanged(int pageId, int page);
    void Slot_do_key_search();
    void Slot_key_search_changed(QString text);
    void Slot_do_search(int scope, QString text);
    void Slot_key_search_changed_2(int pageId, QString text);
    void Slot_reset_key_search_last_time();
    void Slot_KeySearchDataChanged(int pageId, QMap<QString, QString> args);

    // ---- Window, page and popup show slots ----

    void WindowShowSmall();
    void WindowCloseHide();
    void Qclose();
    void Slot_switch_normal_mini_mode();
    void Slot_switch_normal_max_size();
    void Slot_mini_middle_page_switch(int pageId, bool toMenu = false);
    void Slot_transfer_history_page_switch(int menu, bool show = false);
    void Slot_transfer_history_btn_status_switch(bool running);
    void Slot_main_tmp_page_switch(int subPage);
    void Slot_load_my_task_project(int projectId);
    void Slot_load_my_task_component(int projectId, int componentId);
    void Slot_refresh_my_task_list_on_mini_main();
    void Slot_refresh_my_tags_list_on_mini_main();
    void Slot_GatherCollection(int modelId);
    void Slot_ShowTheCollectionsPopForm(int kind);
    void Slot_CollectionPage_Switch(int subPage);
    // The album index of each album page made so far loads again, shown or not, and no page is switched
    // (an album made after its form was closed).
    void Slot_CollectionPage_Refresh();
    void Slot_Refresh_AlbumObjectsPage(int albumId);
    void Slot_CollectedSucc(int modelId);
    void Slot_show_album_page(int albumId);
    void Slot_return_album_toplist();
    void Slot_my_collections_page_switch(int subPage);
    void Slot_ShowTagsForm(int kind);
    void Slot_TagsPage_Switch(int kind);
    void Slot_ShowTopAlbum(bool show = true);
    void Slot_ShowTopAlbumToSearch(QString keywords, int tagId);
    void EmitUpdatePageTitle(int pageId, QString title);
    void Slot_ShowDetailImage(QString pictureUrl, QString name);
    void Slot_ShowDetailAndDownload(ShowItemDataModel item);
    void Slot_push_message_box_show();
    void Slot_hot_news_box_show(bool silent = false);
    void Slot_hot_news_box_show_no_delay();
    void Slot_roll_msgs_box_show();
    void Slot_user_setting_box_show();
    void Slot_user_news_box_show();
    void Slot_user_upload_model_show(QString args);
    void Slot_ue4_upload_tool_show();
    void Slot_ue4_upload_mat_tool_show();

private:
    friend class VoskMibSingleton<UiDriverManager>;
    UiDriverManager();
    ~UiDriverManager() override;

    IF_MainWindow* MainWindow() const;
    // Runs the call at once on the GUI thread, else hands it over and returns.
    void OnGuiThread(std::function<void()> call);
    // The waits of the loading mask, made at their first use. GUI thread.
    LoadingWaits* Waits();
    // Whether the widget is a content page of the page map.
    bool IsContentPageWidget(QWidget* widget);
    // The page a model list's filter code belongs to; null when no page of the edition has that filter.
    QWidget* PageOfFilterKey(int filterKey);
    // Tells the page that asked for a model file how its download ended: a browse page through its list,
    // the album pages through their slot_item_Finishedloading(int,bool), the detail popup (318) through
    // its OnItemFinishedLoading(int,int) (model id, file type); page 0 nobody.
    void NotifyDownloadPage(int pageId, int modelId, int fileType, bool ok);
    // The retry's second half, on the GUI thread with the model's data. loadedForRetry: the item cache holds
    // the model only since the retry looked it up.
    void StartRedownload(int key, const QString& recordTitle, const Json::Value& json, bool loadedForRetry);
    // A visit, category or retry of a browse page: its total comes in the background. A new title (a chosen
    // category's name) shows with the total it names, on the page still shown: meanwhile the page keeps the
    // name of the list it still shows.
    void ReloadVisitedPage(int pageId, const QString& newTitle = QString());
    // The total again on a worker, then the count, the page bar and the list (ShowPageTotal), with the new
    // title; keepPage: the filter's page from before, when the new count still has it.
    void ReloadTotalInBackground(int pageId, const QString& newTitle, bool keepPage,
                                 std::function<void(int total)> counted);
    // The title of the page shown: on the page host's title strip, and to the page's own header.
    void ShowPageTitle(int pageId, const QString& title);
    // A browse page's total has come: the count goes out, the list loads its page and the page bar follows.
    void ShowPageTotal(int pageId, int total);
    // Whether the album driver reports albums with incomplete models (the answer to code 802).
    bool UncompletedModelsHint();

    // The member that keeps the window or page of an id; null for ids kept only in the page map or ignored.
    QPointer<QWidget>* MemberFor(int pageId);
    // A member through its window interface; null when the registered widget does not implement it.
    template <typename Interface> static Interface* As(const QPointer<QWidget>& member) {
        return qobject_cast<Interface*>(member.data());
    }
    // A part looked up by its id (GetPageMember, which makes it if it still waits) through its interface.
    template <typename Interface> static Interface* As(QWidget* part) { return qobject_cast<Interface*>(part); }

    // Windows and pages, by page id; each belongs to its Qt parent.
    QPointer<QWidget> m_loginWindow;         // 4, LoginScreen
    QPointer<QWidget> m_mainWindow;          // SetMainWidget, IF_MainWindow
    QPointer<QWidget> m_topBar;              // 1
    QPointer<QWidget> m_bottomBar;           // 2, IF_BottomBar
    QPointer<QWidget> m_mainMiddle;          // 3, IF_MainMiddle
    QPointer<QWidget> m_pushMessageWindow;   // 5
    QPointer<QWidget> m_hotNewsWindow;       // 7
    QPointer<QWidget> m_userSettingWindow;   // 9
    QPointer<QWidget> m_userNewsBox;         // 10, IF_WindowUserNewsBox
    QPointer<QWidget> m_loadingMask;         // 99999, UiLoadingMask
    QPointer<QWidget> m_frontContainer;      // 99998, IF_FrontLevelWidgetsContainer
    QPointer<QWidget> m_albumTopPage;        // 90001
    QPointer<QWidget> m_miniWindow;          // 6, IF_MiniMain
    QPointer<QWidget> m_miniTop;             // 601, IF_MiniMainTop
    QPointer<QWidget> m_miniMiddle;          // 602, IF_MiniMainMiddle
    QPointer<QWidget> m_miniBottom;          // 603, IF_MiniMainBottom
    QPointer<QWidget> m_categoryPages[10];   // 301 to 310
    QPointer<QWidget> m_searchPage;          // 312
    QPointer<QWidget> m_page313;             // 313
    QPointer<QWidget> m_myModelsPage;        // 314
    QPointer<QWidget> m_tasksPage;           // 315
    QPointer<QWidget> m_myAlbumsPage;        // 316
    QPointer<QWidget> m_publicAlbumsPage;    // 300
    QPointer<QWidget> m_uploadToLibraryPage; // 317
    QPointer<QWidget> m_uploadModelWindow;   // 11
    QPointer<QWidget> m_ue4UploadTool;       // 12
    QPointer<QWidget> m_ue4MaterialTool;     // 13
    QPointer<QWidget> m_detailPopup;         // 398

    mutable QMutex m_pageMutex;
    QMap<int, QPointer<QWidget>> m_pageMap; // content pages: 300-310, 312-317, 700-718
    PageRegistry* m_pageRegistry = nullptr; // made at its first use, on the GUI thread
    // The after-login work left to the turns after the edition's build, for the sign-in of that login count.
    void AfterLoginRest(int login);
    void AfterLoginLast(int login);
    // True while the turns of that sign-in may still run: no sign-out and no later sign-in since.
    bool AfterLoginCurrent(int login) const { return m_afterLoginTurnsOf == login && m_loginCount == login; }
    // The pictures the user collected into albums, asked for on a worker; only the answer to the sign-in still
    // current is kept.
    void LoadCollectedObjects(int login);
    // On the GUI thread, makes the waiting page that registers the id; elsewhere nothing.
    void MakeWaitingPageFor(int pageId);
    // The pages that hear the album signals, made when they wait.
    void MakeAlbumPages();

    QTimer* m_dragMonitorTimer = nullptr;
    bool m_miniMode = false;
    int m_currentMainPageId = -1;
    // Written on the login thread after a sign-in, read on the GUI thread.
    std::atomic<bool> m_remoteLogin{false};
    std::atomic<int> m_loginSource{0};
    int m_loginCount = 0;
    // The login count whose after-login turns are still to run; 0 when none is (a sign-out clears it).
    int m_afterLoginTurnsOf = 0;
    // The login count whose main window is still to show (ShowLoggedInUser); 0 when none is.
    int m_showTurnOf = 0;
    // Requests for the collected pictures whose answer has not reached the GUI thread yet.
    int m_collectedRequests = 0;
    std::atomic<bool> m_tbHelperOn{false};
    std::atomic<int> m_helperWaitMs{30000};
    // Hot-news pages asked for again after failing to load, counted per sign-in (the login count).
    // Makes the news window on first use and asks it for the news page; true when the page was asked for.
    bool LoadHotNews();
    void BringUpHotNews();
    void BringUpHotNewsIfThere();
    int m_hotNewsRetries = 0;
    int m_hotNewsRetryLogin = -1;
    bool m_editionReady = false;

    QMutex m_filterMutex;
    QMap<int, UI_DataFilter*> m_filters; // by filter key; owned, kept until the process ends
    QMutex m_pageFilterMutex;
    QMap<int, int> m_pageFilterKeys; // page id -> filter key
    QMutex m_titleMutex;
    QMap<int, QString> m_titles; // page id -> title
    QMutex m_downloadMutex;
    // A model file's download under way: the pages told of its end, the asking one first and then those that
    // joined it, and the session of the account that asked for it.
    struct RunningDownload {
        QList<int> pages;
        quint64 session = 0;
    };
    QMap<int, RunningDownload> m_downloads; // by download key

    LoadingWaits* m_loadingWaits = nullptr;
    std::atomic<int> m_waitNumbers{0};

    bool m_initialised = false;
    bool m_autoLoginAwaitsPassword = false; // showAutoLogin waits for the secret store's answer
    std::unique_ptr<UiFileChooser> m_fileChooser;
    std::function<QPoint()> m_cursorPosition;
};
