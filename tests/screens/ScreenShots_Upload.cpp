/*
 * Puts the upload pages and windows into set states and hands each back as the widget to be saved.
 * UploadShots pairs a shot name with the function that reaches it; main in screens_main.cpp calls
 * that function, grabs the returned widget and hides it if it is a window. The shots share one
 * UiDriverManager, which opens the windows and gives them out by number, so each function opens
 * its window and fills the fields itself. BatchPage, ModelTool and MaterialPage are common starts
 * on which two or more shots build.
 */
#include "ScreenShotsSupport.h"

#include "MainPageUploadToModelLib.h"
#include "MainPageUploadToModelLibMenu.h"
#include "MainPageUploadToModelLibMenu_FirstLevel.h"
#include "PageUploadToModelLib_Doing.h"
#include "SkItem_DataDriver.h"
#include "SkItem_DataDriver.h"
#include "UiDriverManager.h"
#include "WindowUE4UploadTool.h"
#include "WindowUE4UploadToolBase.h"
#include "WindowUE4UploadTool_MatEdit.h"
#include "WindowUE4UploadTool_MatInput.h"
#include "WindowUE4UploadTool_SelectBatchPathEdit.h"
#include "WindowUE4UploadTool_SelectPathLineEdit.h"
#include "WindowUploadModel.h"
#include "mainwindow/MainWindow.h"
#include "sidebar/SideBarFilterMenu.h"
#include "sidebar/SideBar_ViewTable_RowItem.h"
#include "sidebar/SideBar_ViewTable_RowItem_Son.h"
#include "sidebar/SideBarFilterMenu.h"
#include "sidebar/SideBar_ViewTable_RowItem.h"
#include "sidebar/SideBar_ViewTable_RowItem_Son.h"

#include <QColor>
#include <QDebug>
#include "MenuItemDataModel.h"
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>

// The shots of the upload windows and pages.
namespace {

using namespace ScreenShots;

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// The batch upload page of the Generic window, as its top-bar tab shows it, with the catalogue loaded as
// after a sign-in, the tree of the first category open and a leaf of it picked.
MainPageUploadToModelLib* BatchPage() {
    GenericWindow(false);
    static bool catalogue = false;
    // Both batch shots come through here in one run; the flag lets the catalogue, titles and
    // filters load for the first of them only.
    if (!catalogue) {
        catalogue = true;
        SkItem_DataDriver::Instance()->LoadCatalogue();
        Manager()->BuildPageTitles();
        Manager()->RefreshAllFilters();
    }
    // The same number selects the tab and then fetches its page, so the two uses of 317 must
    // change together.
    Manager()->Slot_TopBar_TabNavigation_Switch(317);
    auto* page = qobject_cast<MainPageUploadToModelLib*>(Manager()->GetPageMember(317));
    // Children are looked up by object name. findChild gives null for a name that no widget bears,
    // and the call on it would crash, so the names here must follow those of the widgets.
    page->findChild<QLineEdit*>(QStringLiteral("folderField"))
        ->setText(QStringLiteral("/home/demo/模型/家具/"));
    page->GetMenu()->GetFirstLevel()->slot_this_clicked(0, 1);
    SideBarFilterMenu* tree = page->GetMenu()->GetTree();
    // The rows appear some time after the click on the first level. If none has come when the wait
    // ends, the test below leaves the tree as it is.
    WaitFor([tree] { return tree->findChild<SideBar_ViewTable_RowItem*>() != nullptr; }, 10000);
    // A category of the tree's first level, then the first of its categories that is shown.
    if (auto* row = tree->findChild<SideBar_ViewTable_RowItem*>())
        QMetaObject::invokeMethod(row, "slot_this_clicked");
    // The leaves under the opened row need time to appear before they are looked for.
    WaitForLoads(300);
    // findChildren returns hidden leaves too, so the first visible one is clicked. With none
    // visible the shot goes on without a picked leaf.
    for (auto* leaf : tree->findChildren<SideBar_ViewTable_RowItem_Son*>()) {
        if (leaf->isVisible()) {
            QMetaObject::invokeMethod(leaf, "slot_this_clicked");
            break;
        }
    }
    WaitForLoads(500);
    return page;
}

// Returns the client window and not the page, so the picture also holds what surrounds the page.
QWidget* ShotBatchPage() {
    BatchPage();
    return ClientWindow();
}

// A run in hand: three of seven files sent, a long file name broken over lines.
QWidget* ShotBatchProgress() {
    MainPageUploadToModelLib* page = BatchPage();
    PageUploadToModelLib_Doing* doing = page->GetDoingPage();
    // The progress is passed straight to the slot, after Start and before the button click, so the
    // picture shows the same counts and file name each time.
    doing->Start(QStringLiteral("/home/demo/模型/家具/"));
    doing->slot_update_progress(
        3, 7, QStringLiteral("/home/demo/模型/家具/北欧风格实木餐椅_带扶手_胡桃木色/chair_walnut.mtl"));
    doing->slot_btn_pause_continue_clicked();
    return ClientWindow();
}

// A 3ds Max export as the plug-in leaves it: the scene and its preview picture.
QString PluginExport() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                           QStringLiteral("/kiv-screens-export/chair");
    // mkpath also succeeds when the folder exists, so a later run simply writes over the same
    // picture.
    QDir().mkpath(folder);
    QImage preview(200, 160, QImage::Format_RGB32);
    preview.fill(QColor(196, 160, 118));
    // Draws a darker square of 80 by 80 pixels, x 60 to 139 and y 40 to 119. Only this picture is
    // written; chair.max is just named by ShotMaxUploadPlugin.
    for (int y = 40; y < 120; ++y)
        for (int x = 60; x < 140; ++x)
            preview.setPixelColor(x, y, QColor(120, 82, 50));
    preview.save(folder + QStringLiteral("/chair.png"));
    return folder;
}

QWidget* ShotMaxUploadPlugin() {
    GenericWindow(false);
    const QString folder = PluginExport();
    // arg replaces both places of %1, so the scene and the picture get the same folder:
    // "[x,2014,FOLDER/chair.max,FOLDER/chair.png]".
    Manager()->Slot_user_upload_model_show(QStringLiteral("[x,2014,%1/chair.max,%1/chair.png]").arg(folder));
    auto* window = qobject_cast<WindowUploadModel*>(Manager()->GetPageMember(11));
    window->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("胡桃木扶手餐椅"));
    return window;
}

// The same window as in the plug-in shot, opened without an export message, so the model path is
// put into modelEdit by hand.
QWidget* ShotMaxUploadLocal() {
    GenericWindow(false);
    Manager()->Slot_user_upload_model_show(QString());
    auto* window = qobject_cast<WindowUploadModel*>(Manager()->GetPageMember(11));
    window->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("布艺三人沙发"));
    window->findChild<QLineEdit*>(QStringLiteral("modelEdit"))
        ->setText(QStringLiteral("/home/demo/max/sofa/sofa.max"));
    return window;
}

// `row` is the object name of a path row inside the tool and must exist there, as the result of
// findChild is used unchecked.
void Fill(QWidget* tool, const char* row, const QString& text) {
    tool->findChild<WindowUE4UploadTool_SelectPathLineEdit*>(QLatin1String(row))->SetText(text);
}

QWidget* ShotUe4MaterialTool() {
    GenericWindow(false);
    Manager()->Slot_ue4_upload_mat_tool_show();
    QWidget* tool = Manager()->GetPageMember(13);
    const QString content = QStringLiteral("/home/demo/UE4/Villa/Content");
    Fill(tool, "nameRow", QStringLiteral("仿古青砖墙"));
    Fill(tool, "thumbnailRow", QStringLiteral("/home/demo/UE4/缩略图/青砖墙.png"));
    Fill(tool, "mainRow", content + QStringLiteral("/Mats/M_BrickWall.uasset"));
    Fill(tool, "iconRow", content + QStringLiteral("/Mats/M_BrickWall_Icon.uasset"));
    Fill(tool, "webLinkRow", QStringLiteral("http://example.com/brick"));
    // Indexes count from 0: the third version and, below, the ninth entry of the second box. The
    // boxes must be filled by the time the tool is shown.
    tool->findChild<QComboBox*>(QStringLiteral("versionBox"))->setCurrentIndex(2);
    tool->findChild<QComboBox*>(QStringLiteral("secondBox"))->setCurrentIndex(8);
    return tool;
}

// Returns the tool under its own type because MaterialPage goes on from here to its material
// editor.
WindowUE4UploadTool* ModelTool() {
    GenericWindow(false);
    Manager()->Slot_ue4_upload_tool_show();
    auto* tool = qobject_cast<WindowUE4UploadTool*>(Manager()->GetPageMember(12));
    const QString content = QStringLiteral("/home/demo/UE4/Villa/Content");
    Fill(tool, "nameRow", QStringLiteral("现代餐椅"));
    Fill(tool, "mainRow", content + QStringLiteral("/Meshes/SM_DiningChair.uasset"));
    Fill(tool, "comboRow", QStringLiteral("/home/demo/UE4/combo/dining.txt"));
    tool->findChild<QComboBox*>(QStringLiteral("versionBox"))->setCurrentIndex(3);
    tool->findChild<QComboBox*>(QStringLiteral("secondBox"))->setCurrentIndex(7);
    return tool;
}

QWidget* ShotUe4ModelTool() {
    return ModelTool();
}

// The material page over the model tool with two materials listed.
WindowUE4UploadTool_MatEdit* MaterialPage() {
    WindowUE4UploadTool* tool = ModelTool();
    tool->slot_click_mat_modify();
    WindowUE4UploadTool_MatEdit* page = tool->GetMatEdit();
    // Two shots reach this page in one run; clearing first keeps the list at the two materials
    // added below.
    page->ResetMaterials();
    const QString content = QStringLiteral("/home/demo/UE4/Villa/Content/Mats/");
    // The four-argument arg fills all places in one pass: %1 folder, %2 file stem, %3 id, %4 name.
    // For the first material "mat_icon" ends in "Mats/M_Walnut_Icon.uasset" and "mat_path" in
    // "Mats/M_Walnut.uasset". The id must equal the key passed to slot_item_change.
    const QString material = QStringLiteral(
        "{\n   \"mat_icon\" : \"%1%2_Icon.uasset\",\n   \"mat_id\" : \"%3\",\n   \"mat_name\" : \"%4\",\n"
        "   \"path_list\" : [\n      {\n         \"mat_path\" : \"%1%2.uasset\"\n      }\n   ]\n}\n");
    page->slot_item_change(
        QStringLiteral("W1"),
        material.arg(content, QStringLiteral("M_Walnut"), QStringLiteral("W1"), QStringLiteral("胡桃木")));
    page->slot_item_change(
        QStringLiteral("F2"),
        material.arg(content, QStringLiteral("M_Fabric"), QStringLiteral("F2"), QStringLiteral("灰色布艺")));
    return page;
}

// MaterialPage returns the inner page; the picture is taken of the tool window that holds it.
QWidget* ShotUe4MaterialPage() {
    MaterialPage();
    return Manager()->GetPageMember(12);
}

QWidget* ShotUe4MaterialEntry() {
    WindowUE4UploadTool_MatEdit* page = MaterialPage();
    page->slot_click_add_new();
    WindowUE4UploadTool_MatInput* input = page->GetMatInput();
    const QString content = QStringLiteral("/home/demo/UE4/Villa/Content/Mats/");
    input->GetIdEdit()->setText(QStringLiteral("L3"));
    input->GetNameEdit()->SetText(QStringLiteral("真皮坐垫"));
    input->GetIconEdit()->SetText(content + QStringLiteral("M_Leather_Icon.uasset"));
    // One file per line, each path closed by "||".
    input->GetFileList()->SetText(content + QStringLiteral("M_Leather.uasset||\n") + content +
                                  QStringLiteral("M_Leather_Normal.uasset||"));
    return Manager()->GetPageMember(12);
}

} // namespace

namespace ScreenShots {

// The names serve as command-line arguments and as PNG file names, so they must be unique: two
// shots of one name would be saved to the same path.
const QList<Shot>& UploadShots() {
    static const QList<Shot> shots = {
        {"upload-batch-page", ShotBatchPage},
        {"upload-batch-progress", ShotBatchProgress},
        {"upload-max-plugin", ShotMaxUploadPlugin},
        {"upload-max-local", ShotMaxUploadLocal},
        {"upload-ue4-material-tool", ShotUe4MaterialTool},
        {"upload-ue4-model-tool", ShotUe4ModelTool},
        {"upload-ue4-material-page", ShotUe4MaterialPage},
        {"upload-ue4-material-entry", ShotUe4MaterialEntry},
    };
    return shots;
}

} // namespace ScreenShots
