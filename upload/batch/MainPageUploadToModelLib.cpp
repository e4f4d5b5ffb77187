/*
 * Lets the user pick a folder and a category, then scans the folder and hands over to the progress
 * page. The choices stay in the widgets until the upload button is pressed; slot_btn_do_upload
 * then checks them and copies them into the shared driver. The scan runs on a worker, and its
 * result either brings up a refusal or starts m_doing, which covers this page. m_scanning is true
 * from the start of the scan until its result arrives and keeps a second one from starting.
 */
#include "MainPageUploadToModelLib.h"
#include "IF_FileChooser.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "MainPageUploadToModelLibMenu.h"
#include "MyButtonAlphaBack.h"
#include "MyCheckBox.h"
#include "PageUploadToModelLibMenuChoosedDisplay.h"
#include "PageUploadToModelLib_Doing.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "UploadResources.h"
#include "UploadWorker.h"

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QResizeEvent>

namespace {

Kiv_ModelLib_DataDriver* Driver() {
    return Kiv_ModelLib_DataDriver::Instance();
}

} // namespace

MainPageUploadToModelLib::MainPageUploadToModelLib(QWidget* host)
    : IF_MainPageUploadToModelLib(host), m_host(host) {
    // Comes before InitThisUI because the widgets built there load pictures by resource path.
    InitUploadImages();
    setObjectName(QStringLiteral("MainPageUploadToModelLib"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 317);
}

void MainPageUploadToModelLib::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);

    m_chooseButton =
        UploadFormParts::Button(this, QStringLiteral("选择目录："), QStringLiteral("chooseFolderButton"));
    m_folderField = new QLineEdit(this);
    m_folderField->setObjectName(QStringLiteral("folderField"));
    // Disabled so that the user cannot type a path; the folder dialog fills the field and
    // slot_btn_do_upload reads it back.
    m_folderField->setEnabled(false);
    m_folderField->setFixedHeight(26);
    m_folderField->setPlaceholderText(QStringLiteral("请选择目录..."));
    m_folderField->setStyleSheet(QStringLiteral(
        "QLineEdit{background:transparent;border:1px solid rgb(150,149,146);border-radius:3px;}"));

    m_subDirSwitch = new MyCheckBox(QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png"), this);
    m_subDirSwitch->setObjectName(QStringLiteral("subFolderSwitch"));
    m_subDirSwitch->SetText(QStringLiteral("包括子目录<最多三层>"));

    m_menu = new MainPageUploadToModelLibMenu(this);
    m_display = new PageUploadToModelLibMenuChoosedDisplay(this);
    m_separator = UploadFormParts::FlatLine(this, QStringLiteral("topSeparator"), QColor(27, 50, 128), 2);
    QWidget* bottomSeparator =
        UploadFormParts::FlatLine(this, QStringLiteral("bottomSeparator"), QColor(27, 50, 128), 2);
    m_clearButton = UploadFormParts::Button(this, QStringLiteral("清空选择"), QStringLiteral("clearButton"));
    m_uploadButton =
        UploadFormParts::Button(this, QStringLiteral("开始上传"), QStringLiteral("uploadButton"));

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setColumnMinimumWidth(0, 10);
    m_layout->setColumnMinimumWidth(1, 120);
    m_layout->setColumnStretch(2, 1);
    m_layout->setColumnMinimumWidth(3, 10);
    // One height for each of the nine rows, so the loop bound has to follow the length of this
    // array. Row 4, the category area, starts at 300 and takes the spare height through its
    // stretch.
    const int minimumHeights[] = {30, 40, 30, 20, 300, 10, 25, 25, 30};
    for (int row = 0; row < 9; ++row)
        m_layout->setRowMinimumHeight(row, minimumHeights[row]);
    m_layout->setRowStretch(4, 1);
    m_layout->addWidget(m_chooseButton, 1, 1, Qt::AlignTop);
    m_layout->addWidget(m_folderField, 1, 2, Qt::AlignTop);
    m_layout->addWidget(m_subDirSwitch, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    m_layout->addWidget(m_separator, 3, 1, 1, 2, Qt::AlignTop);

    // In this nested grid a 50 pixel gap follows the menu, and the display's column takes the
    // width that is left.
    m_categoryLayout = new QGridLayout();
    ZeroGridLayoutSpacing(m_categoryLayout);
    m_categoryLayout->addWidget(m_menu, 0, 0);
    m_categoryLayout->setColumnMinimumWidth(1, 50);
    m_categoryLayout->addWidget(m_display, 0, 2);
    m_categoryLayout->setColumnStretch(2, 1);
    m_layout->addLayout(m_categoryLayout, 4, 1, 1, 2);

    m_layout->addWidget(bottomSeparator, 6, 1, 1, 2);
    m_layout->addWidget(m_clearButton, 7, 1);
    m_layout->addWidget(m_uploadButton, 7, 2, Qt::AlignRight);

    // Over everything, the whole page, until a run starts.
    m_doing = new PageUploadToModelLib_Doing(this);
    // The progress page is in no layout, so its size is set by hand here and again in resizeEvent.
    m_doing->setGeometry(0, 0, width(), height());
    m_doing->raise();
    m_doing->hide();

    // Queued, so the display changes from the event loop, after the menu's own click handling has
    // returned.
    connect(m_menu, &MainPageUploadToModelLibMenu::signal_display_menu_item_name, m_display,
            &PageUploadToModelLibMenuChoosedDisplay::slot_display_menu_item_name, Qt::QueuedConnection);
    connect(m_chooseButton, &MyButtonAlphaBack::clicked, this,
            &MainPageUploadToModelLib::slot_btn_choose_dir_clicked);
    connect(m_clearButton, &MyButtonAlphaBack::clicked, this,
            &MainPageUploadToModelLib::slot_btn_clear_set_clicked);
    connect(m_uploadButton, &MyButtonAlphaBack::clicked, this, &MainPageUploadToModelLib::slot_btn_do_upload);
    connect(m_subDirSwitch, &MyCheckBox::signal_btn_clicked, this,
            &MainPageUploadToModelLib::slot_check_is_need_sub_dir);
    // The driver outlives the pages: a new page starts unticked, and so does the driver's depth.
    Driver()->SetIncludeSubFolders(false);
}

void MainPageUploadToModelLib::resizeEvent(QResizeEvent* event) {
    IF_MainPageUploadToModelLib::resizeEvent(event);
    m_doing->setGeometry(0, 0, event->size().width(), event->size().height());
}

// Brings back the first-level list but does not drop the pick: the menu's GetChosenItem still
// returns it.
void MainPageUploadToModelLib::slot_refresh_ctg_list() {
    m_menu->ShowFirstLevel(true);
}

// With no chooser registered, or no folder chosen in the dialog, the earlier folder stays in the
// field.
void MainPageUploadToModelLib::slot_btn_choose_dir_clicked() {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        return;
    // There are no drive letters: the dialog starts in the home folder.
    QString folder = chooser->ChooseFolder(QStringLiteral("选择目录:"), QDir::homePath(), this);
    if (folder.isEmpty())
        return;
    // Separators are made uniform before the closing slash is added: "/home/a/models" is shown as
    // "/home/a/models/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_folderField->setText(folder + QLatin1Char('/'));
}

void MainPageUploadToModelLib::slot_btn_clear_set_clicked() {}

void MainPageUploadToModelLib::Refuse(const QString& text) {
    UploadFormParts::QuestionOk(QStringLiteral("提示"), text);
}

// Checks the running scan, the folder and the category in that order before the slow work begins.
// Each refusal returns before m_scanning is set, so the user can correct the choice and press
// again.
void MainPageUploadToModelLib::slot_btn_do_upload() {
    if (m_scanning)
        return;
    const QString folder = m_folderField->text();
    // An empty QDir path means the current folder, so an empty field is refused by a test of its
    // own.
    if (folder.isEmpty() || !QDir(folder).exists(folder)) {
        Refuse(QStringLiteral("选择的目录无效，请检查后再试"));
        return;
    }
    Kiv_ModelLib_DataDriver* driver = Driver();
    driver->SetFolder(folder);
    const std::optional<ChosenCategory> chosen = m_menu->GetChosenItem();
    // The menu also records picks of inner categories, so the leaf test is made here: a childCount
    // of 0 passes, 3 is refused.
    if (!chosen || !chosen->IsLeaf()) {
        UploadFormParts::RefuseCategoryNotLeaf();
        return;
    }
    driver->SetCategory(chosen->id);
    // The switch as it shows now decides the depth, whatever an earlier page left in the driver.
    driver->SetIncludeSubFolders(!m_subDirSwitch->IsUnchecked());
    // The file types and the scan run off the GUI thread; the run starts when both are had.
    enum class Scan { NoTypes, NothingFound, Ready };
    // The disabled button stops clicks, and the flag stops direct calls of this public slot. Both
    // are undone when the result arrives.
    m_scanning = true;
    m_uploadButton->setEnabled(false);
    // The first function works on the driver alone and touches no widget, since it runs off the
    // GUI thread; the second takes its result and updates the page. The folder is captured by
    // value because the user can still choose another one during the scan.
    UploadWorker::Run<Scan>(
        this,
        [driver] {
            // Without the service's file types no file would be taken.
            if (!driver->InitPictureTypes())
                return Scan::NoTypes;
            // Has to run before GetTasks, whose list decides between NothingFound and Ready.
            driver->CheckUploadList();
            return driver->GetTasks().isEmpty() ? Scan::NothingFound : Scan::Ready;
        },
        [this, folder](const Scan& scan) {
            // Reset for all three outcomes and ahead of any message, so the page can be used again
            // whatever the scan gave.
            m_scanning = false;
            m_uploadButton->setEnabled(true);
            if (scan == Scan::NoTypes)
                Refuse(QStringLiteral("无法获取模型文件类型列表，请检查网络后再试"));
            else if (scan == Scan::NothingFound)
                Refuse(QStringLiteral("选择的目录中没有可以上传的模型文件(.obj)"));
            else
                m_doing->Start(folder);
        });
}

// Passes each click on to the driver; slot_btn_do_upload sets the depth once more from the switch.
void MainPageUploadToModelLib::slot_check_is_need_sub_dir(bool ticked) {
    Driver()->SetIncludeSubFolders(ticked);
}
