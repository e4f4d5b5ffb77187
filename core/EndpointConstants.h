#pragma once

#include <string>

// Program-wide endpoint constants: the service's base addresses, the relative paths of every service call,
// the web pages that buttons open and the names of outside tools and plug-in files.
//
// The base addresses are deployment settings. Each comes from the [hosts] group of "config.ini" in the
// application folder, and an environment variable KIV_HOST_<KEY> (key in upper case) overrides it. They are
// resolved at first use, not before main, so a process may set the variables during its own start-up.
// Callers append paths directly, so each base keeps its trailing-slash rule: a configured value is normalised
// to it (URL_DESIGN_SITE ends with "/", URL_STATIC does not, and so on). Only http and https bases are taken;
// anything else falls back to the built-in loopback default.
//
// The names below read like constants of type std::string; each base-dependent one yields a fresh copy.

namespace EndpointConstants {

enum class HostKey {
    Design,       // "design": design service, ends with "/"
    Login,        // "login": login service, ends with "/"
    Api,          // "api": API service, ends with "/"
    Static,       // "static": static file host, no trailing "/"
    StaticAlt,    // "static_alt": second static-content host, no trailing "/"
    Images,       // "images": image host, no trailing "/"
    MasterImg,    // "master_img": master-image host, no trailing "/"
    Cloud,        // "cloud": cloud host, no trailing "/"
    Home,         // "home": home site, ends with "/"
    UserCentre,   // "user_centre": user-centre site, no trailing "/"
    Forum,        // "forum": forum site, no trailing "/"
    PartnerForum, // "partner_forum": partner forum's home page, ends with "/"
};
constexpr int kHostCount = 12;

// The base address for a key, normalised to its slash rule.
std::string HostAddress(HostKey key);
// The config.ini key ("design", "static_alt", ...) and whether the base ends with "/".
const char* HostConfigKey(HostKey key);
bool HostEndsWithSlash(HostKey key);

// The password of the client's ".3vq" model archives: [archive] password in config.ini (shipped beside the
// programs); empty, with a "[Warn]" line, when the file does not set it. Never log or show it.
std::string ArchivePassword();

// The words the services check in the client's request tokens, from the [client] group of config.ini:
// the client suffix of the Generic edition ("suffix_generic", 12 characters), the one of the other login
// sources ("suffix_other", 14 characters) and the word of the model-download signature ("download_word").
// Each is empty, with a "[Warn]" line, when the file does not set it. Never log or show them.
std::string ClientSuffixGeneric();
std::string ClientSuffixOther();
std::string DownloadSignatureWord();
// How the model-download signature joins its values ("download_pattern" in [client]): "%1" stands for the
// model id, "%2" the user id, "%3" the nick name and "%4" the word above; every other character is kept.
// Empty, with a "[Warn]" line, when the file does not set it.
std::string DownloadSignaturePattern();

// The service's own domain name: [hosts] service_domain in config.ini, KIV_HOST_SERVICE_DOMAIN overriding it;
// the static host's name when neither sets it.
std::string ServiceDomain();

// Forgets every resolved value; the next use reads config.ini and the environment again.
// For tests that point the client at a service started at run time.
void Reload();

} // namespace EndpointConstants

// ---- Base addresses and web pages ----
#define URL_DESIGN_SITE (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Design))
#define URL_LOGIN_SITE (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Login))
#define URL_OLD_API (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Api))
#define URL_STATIC (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Static))
#define URL_STATIC_ALT (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::StaticAlt))
#define URL_IMAGES (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Images))
#define URL_MASTER_IMG (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::MasterImg))
#define URL_CLOUD (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Cloud))
#define URL_HOME_SITE (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Home))
#define URL_USER_CENTRE (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::UserCentre))
#define URL_PARTNER_FORUM (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::PartnerForum))
#define URL_CLIENT_UPLOAD (URL_STATIC + "/client/upload/")
#define URL_FORUM_SECTION                                                                                    \
    (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Forum) +                                 \
     "/forum.php?mod=forumdisplay&fid=107")
#define URL_PARTNER_FORUM_THREAD (URL_PARTNER_FORUM + "thread-216301-1-1.html")
#define URL_PARTNER_FORUM_ARTICLE (URL_PARTNER_FORUM + "article-2119-1.html")
// The design base's "/" and the path's "/" both stay.
#define URL_BBS_LIST_CLIENT (URL_DESIGN_SITE + "/bbs/list/client")
// Declared for completeness; nothing reads them.
#define URL_MASTER_IMG_MAPS (URL_MASTER_IMG + "/Maps")
#define URL_FORUM_HELP_THREAD                                                                                \
    (::EndpointConstants::HostAddress(::EndpointConstants::HostKey::Forum) +                                 \
     "/forum.php?mod=viewthread&tid=137&extra=page%3D1")
#define URL_RECHARGE_PAGE (URL_USER_CENTRE + "/pay/recharge")

// ---- The archive password (a setting; see ArchivePassword) ----
#define ARCHIVE_PASSWORD (::EndpointConstants::ArchivePassword())

// ---- Relative paths on the design service (appended to URL_DESIGN_SITE unchanged) ----
// Design-service sign-in, presence and remote log.
inline const std::string API_CLOGIN = "clogin/";
inline const std::string API_USER_ONLINE = "user/online";
inline const std::string API_REMOTE_LOG = "remote_log/";
// Item calls.
inline const std::string API_USER_ROTATE = "user/api/rotate";
inline const std::string API_PAY_CHECK_MODEL = "pay/api/check/model/";
inline const std::string API_PAY_BUY_MODEL = "pay/api/buy/model/";
inline const std::string API_MODEL_LIST_BY_ID = "/model/api/list/";
inline const std::string API_MODEL_CATEGORY_LIST = "/model/api/categoryList";
inline const std::string API_MODEL_PAGE = "/model/api/page";
inline const std::string API_MODEL_STATS_MINE = "model/api/stats/mine/";
inline const std::string API_MODEL_PAGE_MINE = "model/api/page/mine/";
inline const std::string API_CTG_LIST_TREE = "ctg/api/list/tree";
inline const std::string API_MODEL_INNER_PAGE = "model/api/inner/page";
// Albums, collections, album contents and tags.
inline const std::string API_ALBUM = "/album/api";
inline const std::string API_ALBUM_LIST = "/album/api/list/";
inline const std::string API_ALBUM_LIST_BIZ = "/album/api/list/biz/";
inline const std::string API_ALBUM_LIST_MORE = "/album/api/list/more";
inline const std::string API_ALBUM_TOP_LIST = "/album/api/topList";
inline const std::string API_ALBUM_INFO = "album/api/";
inline const std::string API_ALBUM_PIC = "album/api/pic";
inline const std::string API_ALBUM_PIC_LIST = "/album/api/pic/list/";
inline const std::string API_ALBUM_PIC_USER_LIST = "/album/api/pic/userList";
inline const std::string API_ALBUM_PIC_LISTMORE = "album/api/pic/listmore/";
inline const std::string API_ALBUM_COLL = "album/api/coll/";
inline const std::string API_ALBUM_COLL_MINE = "album/api/coll/mine";
inline const std::string API_ALBUM_UNCOMPLATE_MODEL = "album/api/uncomplate/model/";
inline const std::string API_MODEL = "/model/api/";
inline const std::string API_MODEL_ALBUM = "/model/api/album";
inline const std::string API_MODEL_LIST_BY_MD5 = "/model/api/listbymd5/";
inline const std::string API_MODEL_NOALBUM_LIST = "/model/api/noalbum/list";
inline const std::string API_MODEL_DCHECK = "model/api/dcheck/";
inline const std::string API_MODEL_UCHECK = "model/api/ucheck/";
inline const std::string API_TAG_ALBUM = "/tag/api/album/";
inline const std::string API_TAG_ALBUM_MINE = "/tag/api/album/mine";
inline const std::string API_TAG_HOT_LIST = "/tag/api/hot/list";
// SketchUp catalogue.
inline const std::string API_ROOMTYPE_LIST = "roomtype/api/list";
inline const std::string API_COLOR_LIST = "color/api/list";
inline const std::string API_STYLE_LIST = "style/api/list";
inline const std::string API_MODEL_LIST = "model/api/list";
inline const std::string API_MODEL_LIST_UPDATE = "model/api/list/update";
inline const std::string API_MODEL_CTG_REL = "model/api/ctg/rel";
inline const std::string API_SKIN_LIST = "skin/api/list";
inline const std::string API_MAPS_LIST = "maps/api/list";
inline const std::string API_MAPS_LIST_UPDATE = "maps/api/list/update";
// Banners, pushed and rolling messages.
inline const std::string API_BANNER_CLIENT_NAV = "banner/api/client/nav";
inline const std::string API_NEWS_LIST = "news/api/list";
inline const std::string API_ADLINK_LIST_CLIENT = "adlink/api/list/client";
// Usage records.
inline const std::string API_SOFT_MODEL_RECORD = "soft/api/model/record";
inline const std::string API_SOFT_MAPS_RECORD = "soft/api/maps/record";
// Team projects.
inline const std::string API_PRJ = "prj/api/";
inline const std::string API_PRJ_LIST = "prj/api/list";
inline const std::string API_PRJ_COMPONENT = "prj/api/component/";
inline const std::string API_PRJ_COMPONENT_LIST = "prj/api/component/list/";
inline const std::string API_PRJ_SKP = "prj/api/skp/";
inline const std::string API_PRJ_SKP_LIST = "prj/api/skp/list/";
inline const std::string API_USER_SUB_USERS = "user/sub_users";
inline const std::string API_USER_IS_BIZ_USER = "/user/isBizUser/";
// Model-library uploads.
inline const std::string API_MODEL_ID_BY_MD5 = "/model/api/getModelIdByMd5/";
inline const std::string API_MODEL_FILE_TYPE_LIST = "/model/api/fileType/list";
inline const std::string API_MODEL_CREATE = "/model/api/create";
inline const std::string API_MODEL_FILE_CREATE = "/model/api/file/create";
inline const std::string API_MODEL_FILE_LIST_BY_MODEL_ID = "/model/api/file/listByModelId/";
// Team-management entry.
inline const std::string API_USER_BIZ_MEMBERS_MINE = "user/biz/members/mine";
// Declared for completeness; nothing reads them.
inline const std::string API_MODEL_CTG_LIST = "model/api/ctg/list";
inline const std::string API_MODEL_LIST_BY_CATEGORY = "/model/api/listByCategory/";
inline const std::string API_MODEL_FILE = "/model/api/file/";
inline const std::string API_DESKTOP_LIST = "/desktop/api/list/";
inline const std::string API_DESKTOP_LIST_BY_IDS = "/desktop/api/listbyids/";
inline const std::string API_NEWS_DEFAULT_PICTURE = "static/upload/news_default.jpg";
inline const std::string API_STATIC_UPLOAD = "static/upload/";
inline const std::string API_STATIC_UPLOAD_2 = "static/upload/";
inline const std::string URL_IMAGE_PREFIX = "";

// ---- Relative paths on the login service (appended to URL_LOGIN_SITE) ----
// The first two end with one blank, as the service expects.
inline const std::string LOGIN_FORGET_PWD_SEND_CODE = "forgetPwd/sendCode ";
inline const std::string LOGIN_FORGET_PWD = "forgetPwd ";
inline const std::string LOGIN_REGISTER_SEND_CODE = "register/sendCode";
inline const std::string LOGIN_REGISTER = "register";

// ---- Relative paths on the API service (appended to URL_OLD_API) ----
inline const std::string OLD_API_GET_MODEL_BY_NAME = "model/getModelByName";
inline const std::string OLD_API_GET_MODEL_BY_CATEGORY_ID = "model/getModelByCategoryId";
inline const std::string OLD_API_GET_MODEL_BY_ATTRIBUTE_ID = "model/getModelByAttributeId";
inline const std::string OLD_API_GET_MODEL_BY_ATTRIBUTE_VALUE = "model/getModelByAttributeValue";
inline const std::string OLD_API_GET_MODEL_BY_QUERY = "model/getModelByQuery";
inline const std::string OLD_API_GET_MY_MODEL = "model/getMyModel";
inline const std::string OLD_API_GET_MODEL_CLASSIFY = "model/getModelClassify";
inline const std::string OLD_API_GET_ALL_CATEGORY = "category/getAllCategory";
inline const std::string OLD_API_GET_ALL_ATTRIBUTE = "category/getAllAttrbute";
inline const std::string OLD_API_GET_USER_BY_ID = "user/getUserById";
inline const std::string OLD_API_JSON_SUB_USERS = "user/jsonSubUsers";
inline const std::string OLD_API_MODEL_DOWNLOAD = "model/modelDownload";
inline const std::string OLD_API_ADD_BUY_COUNT = "model/addBuyCount";
inline const std::string OLD_API_GET_PV_MODEL_CATEGORY_TREE = "model/getPvModelCategoryTree";
inline const std::string OLD_API_GET_PV_MODEL_BY_ID = "model/getPvModelById";
inline const std::string OLD_API_SAVE_MODEL = "model/saveModel";
inline const std::string OLD_API_UPDATE_MODEL = "model/updateModel";

// ---- Outside tools, scripts and plug-in files ----
// Folder of outside tools under the application folder, and the 7-Zip console archiver in it.
inline const std::string DIR_EXT_TOOLS = "ext_tools/";
inline const std::string FILE_7ZR_EXE = "7zr";
inline const std::string EXT_MODEL_ARCHIVE = ".3vq";
inline const std::string DIR_MAX_SCRIPTS_MOD = "Scripts/max/mod";
inline const std::string FILE_MAX_INIT_SCRIPT = "KIV_Init.ms";
inline const std::string DIR_AUTODESK_3DSMAX = "/Autodesk/3dsMax/";
inline const std::string DIR_SK_PLUGIN = "sk_plugin/";
inline const std::string FILE_EXPORT_THUMB_RBZ = "export_thumb.rbz";
inline const std::string FILE_ENTITY_REPLACE_RBZ = "st_entity_replace.rbz";
inline const std::string FILE_MATERIAL_INCREASE_RBZ = "st_material_increase.rbz";

// ---- Crash-report client information ----
// Handed with the count 2 to the crash-dump handler when start-up installs it.
struct CrashReportEntry {
    wchar_t name[64];
    wchar_t value[64];
};
inline constexpr CrashReportEntry CrashReportInfo[2] = {{L"prod", L"kiv"}, {L"ver", L"1.0.08"}};
