/*
 * Builds the form shared by the UE4 upload tools and takes it through test, packaging and
 * hand-over. The tool kind supplies labels, messages and the second list, and decides whether the
 * model-only parts exist. The test button checks the inputs and records the result; the upload
 * button demands a passed test, checks again, copies the form into a plain input and has a worker
 * build the zip. A second background call then passes the zip to the collections driver. A busy
 * flag spans both background steps.
 */
#include "WindowUE4UploadToolBase.h"
#include "AppSetting.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MyButtonAlphaBack.h"
#include "My_button_Style_B.h"
#include "PathGlobals.h"
#include "ServiceCallOnWorker.h"
#include "Ue4PackageBuilder.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "UploadWorker.h"
#include "WindowUE4UploadTool_SelectPathLineEdit.h"
#include "WindowUserSetting_Head.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

const QString kImageFilter = QStringLiteral("Image Files (*.jpg *.jpeg *.png *.bmp)");
const QString kUe4Filter = QStringLiteral("UE4 Files (*.uasset)");

} // namespace

WindowUE4UploadToolBase::WindowUE4UploadToolBase(QWidget* parent, const Ue4ToolKind& kind)
    : MoveWidget_Base(parent), m_kind(kind) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, m_kind.pageId);
}

// The row becomes a child of m_form, so BuildForm must create m_form before the first call. An
// empty filter selects the constructor without one, as for the name and the web link.
WindowUE4UploadTool_SelectPathLineEdit*
WindowUE4UploadToolBase::Row(const QString& label, const QString& filter, const char* name) {
    auto* row = filter.isEmpty() ? new WindowUE4UploadTool_SelectPathLineEdit(m_form)
                                 : new WindowUE4UploadTool_SelectPathLineEdit(m_form, filter);
    row->setObjectName(QLatin1String(name));
    row->SetLabelText(label);
    return row;
}

// Needs m_body to be set. The combo row and the material button are made for the model tool only,
// so code shared by both tools has to test m_comboEdit before using it.
QWidget* WindowUE4UploadToolBase::BuildForm() {
    m_form = new QWidget(m_body);
    m_form->setObjectName(QStringLiteral("toolForm"));
    SetBackgroundColor(m_form, 255, 255, 255, 0);

    m_nameEdit = Row(m_kind.nameLabel, QString(), "nameRow");
    m_versionBox = new QComboBox(m_form);
    m_versionBox->setObjectName(QStringLiteral("versionBox"));
    // Index 0 is a prompt and not a version: CheckInputs refuses it and ClearInputs goes back to
    // it. The second list follows the same rule.
    m_versionBox->addItems({QStringLiteral("选择版本"), QStringLiteral("4.7.6"), QStringLiteral("4.8.x"),
                            QStringLiteral("4.9.x")});
    m_secondBox = new QComboBox(m_form);
    m_secondBox->setObjectName(QStringLiteral("secondBox"));
    m_secondBox->addItems(m_kind.secondItems);
    m_versionLayout = new QGridLayout();
    ZeroGridLayoutSpacing(m_versionLayout);
    // Column 0 stays empty at the width of the rows' labels, so both boxes start to the right of
    // the label column.
    m_versionLayout->setColumnMinimumWidth(0, WindowUE4UploadTool_SelectPathLineEdit::kLabelWidth);
    m_versionLayout->setColumnMinimumWidth(1, 10);
    m_versionLayout->addWidget(m_versionBox, 0, 2);
    m_versionLayout->setColumnMinimumWidth(2, 30);
    m_versionLayout->setColumnMinimumWidth(3, 10);
    m_versionLayout->addWidget(m_secondBox, 0, 4);
    m_versionLayout->setColumnStretch(5, 1);

    m_thumbnailEdit = Row(m_kind.thumbnailLabel, kImageFilter, "thumbnailRow");
    m_separator = UploadFormParts::EngravedLine(m_form, QStringLiteral("formSeparator"));
    m_mainEdit = Row(m_kind.mainLabel, kUe4Filter, "mainRow");
    m_iconEdit = Row(QStringLiteral("打包后icon文件"), kUe4Filter, "iconRow");

    m_formatCheck = new My_button_Style_B(2, m_form);
    m_formatCheck->setObjectName(QStringLiteral("formatCheck"));
    m_formatCheck->SetImageFile(QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png"));
    // State 1 stands for the format being off and 2 for on; RefreshFormatCheck replaces this start
    // value with the application setting.
    m_formatCheck->SetState(1);
    m_formatLabel = new QLabel(QStringLiteral("使用 .4vq 格式(加密加压)"), m_form);
    m_formatLabel->setObjectName(QStringLiteral("formatLabel"));
    m_formatLayout = new QGridLayout();
    ZeroGridLayoutSpacing(m_formatLayout);
    m_formatLayout->setColumnMinimumWidth(0, WindowUE4UploadTool_SelectPathLineEdit::kLabelWidth);
    m_formatLayout->setColumnMinimumWidth(2, 200);
    m_formatLayout->addWidget(m_formatCheck, 0, 3);
    m_formatLayout->setColumnMinimumWidth(4, 30);
    m_formatLayout->addWidget(m_formatLabel, 0, 5);
    m_formatLayout->setColumnStretch(6, 1);
    if (m_kind.modelTool) {
        m_matModifyButton = new QPushButton(QStringLiteral("编辑材质"), m_form);
        m_matModifyButton->setObjectName(QStringLiteral("matModifyButton"));
        // Takes the label column, which is otherwise empty in this row.
        m_formatLayout->addWidget(m_matModifyButton, 0, 0, Qt::AlignRight);
    }

    m_descriptionEdit = Row(QStringLiteral("描述文件(选填)"), kUe4Filter, "descriptionRow");
    m_webLinkEdit = Row(QStringLiteral("网页链接(选填)"), QString(), "webLinkRow");

    m_formLayout = new QGridLayout(m_form);
    ZeroGridLayoutSpacing(m_formLayout);
    m_formLayout->addWidget(m_nameEdit, 0, 0);
    m_formLayout->addLayout(m_versionLayout, 1, 0);
    m_formLayout->addWidget(m_thumbnailEdit, 2, 0);
    m_formLayout->addWidget(m_separator, 3, 0);
    m_formLayout->addWidget(m_mainEdit, 4, 0);
    m_formLayout->addWidget(m_iconEdit, 5, 0);
    m_formLayout->addLayout(m_formatLayout, 6, 0);
    m_formLayout->addWidget(m_descriptionEdit, 7, 0);
    m_formLayout->addWidget(m_webLinkEdit, 8, 0);
    if (m_kind.modelTool) {
        m_comboEdit = Row(QStringLiteral("combo文件(选填)"), QStringLiteral("TXT Files (*.txt)"), "comboRow");
        m_formLayout->addWidget(m_comboEdit, 9, 0);
    }
    // Row 3 is the separator with 10 pixels and the other nine rows get 35, at least 325 in total.
    // Row 9 keeps its height in the material tool too, where it holds nothing; row 10 takes up the
    // spare space.
    for (int row = 0; row < 10; ++row)
        m_formLayout->setRowMinimumHeight(row, row == 3 ? 10 : 35);
    m_formLayout->setRowStretch(10, 1);
    return m_form;
}

void WindowUE4UploadToolBase::InitThisUI() {
    UploadFormParts::FrameSideWindow(this, m_width, m_height, m_kind.windowTitle);
    const UploadFormParts::SideWindowFrame frame =
        UploadFormParts::BuildSideWindowFrame(this, QStringLiteral("toolBody"));
    m_head = frame.head;
    m_head->SetTitle(m_kind.headTitle);
    m_body = frame.body;
    m_bottomBar = frame.bottomBar;
    // Has to come after m_body is set, which becomes the form's parent, and before the connections
    // below, which use the m_formatCheck created in it.
    frame.bodyLayout->addWidget(BuildForm(), 0, 1);

    m_testButton = UploadFormParts::Button(m_bottomBar, QStringLiteral("测试"), QStringLiteral("testButton"));
    m_testButton->move(10, 8);
    m_uploadButton =
        UploadFormParts::Button(m_bottomBar, QStringLiteral("上传"), QStringLiteral("uploadButton"));
    m_uploadButton->move(490, 8);

    connect(m_testButton, &MyButtonAlphaBack::clicked, this, &WindowUE4UploadToolBase::slot_btn_test_clicked);
    connect(m_uploadButton, &MyButtonAlphaBack::clicked, this, &WindowUE4UploadToolBase::slot_btn_ok_clicked);
    connect(m_formatCheck, &My_button::clicked, this, &WindowUE4UploadToolBase::slot_click_choose_format);
}

// The inputs are emptied, but the format tick mirrors an application setting and is therefore read
// back instead of cleared.
void WindowUE4UploadToolBase::RefreshThisUI() {
    ClearInputs();
    RefreshFormatCheck();
}

void WindowUE4UploadToolBase::RefreshFormatCheck() {
    m_formatCheck->SetState(AppSetting::Instance()->GetSpecFormat() ? 2 : 1);
}

void WindowUE4UploadToolBase::ClearInputs() {
    // A cleared form has to pass the test again before it can be uploaded.
    m_tested = false;
    // The combo row is null in the material tool, hence the check inside the loop.
    for (WindowUE4UploadTool_SelectPathLineEdit* row :
         {m_nameEdit, m_thumbnailEdit, m_mainEdit, m_iconEdit, m_descriptionEdit, m_webLinkEdit, m_comboEdit})
        if (row)
            row->Clear();
    m_versionBox->setCurrentIndex(0);
    m_secondBox->setCurrentIndex(0);
    ClearMaterials();
}

// Returns false in every case, so a check can store its message and fail in one statement. A
// passing check leaves the old message in place, so m_lastError means something only after a
// failure.
bool WindowUE4UploadToolBase::Refuse(const QString& error) {
    m_lastError = error;
    return false;
}

// Stops at the first field that fails, so the user sees one message at a time. Required fields
// come first; the description, link and combo file are checked only when filled in.
bool WindowUE4UploadToolBase::CheckInputs() {
    if (m_nameEdit->GetText().simplified().isEmpty())
        return Refuse(QStringLiteral("名字输入不合适，请检查"));
    if (!m_thumbnailEdit->IsValidPath())
        return Refuse(QStringLiteral("缩略图输入不合适，请检查"));
    if (!m_mainEdit->IsValidPath())
        return Refuse(m_kind.mainMessage);
    if (!m_iconEdit->IsValidPath())
        return Refuse(QStringLiteral("icon文件输入不合适，请检查"));
    if (m_versionBox->currentIndex() == 0)
        return Refuse(QStringLiteral("请选择版本"));
    if (m_secondBox->currentIndex() == 0)
        return Refuse(m_kind.secondMessage);
    if (!m_descriptionEdit->GetText().simplified().isEmpty() && !m_descriptionEdit->IsValidPath())
        return Refuse(QStringLiteral("描述文件输入不合适，请检查"));
    const QString link = m_webLinkEdit->GetText().simplified();
    if (!link.isEmpty()) {
        const QUrl url(link, QUrl::TolerantMode);
        qDebug() << QStringLiteral("Invalid URL: %1").arg(url.toString());
        if (!url.isValid())
            return Refuse(QStringLiteral("网页链接输入不合适，请检查"));
        // A bare host name parses as a valid relative URL with an empty scheme and is stopped
        // here. The comparison is with the whole scheme, so an https link is refused as well.
        if (url.scheme() != QLatin1String("http"))
            return Refuse(QStringLiteral("网页链接要包含http，请检查"));
    }
    if (m_comboEdit && !m_comboEdit->GetText().simplified().isEmpty() && !m_comboEdit->IsValidPath())
        return Refuse(QStringLiteral("combo文件输入不合适，请检查"));
    return true;
}

void WindowUE4UploadToolBase::slot_btn_window_minimize_clicked() {
    showMinimized();
}

void WindowUE4UploadToolBase::slot_btn_window_close_clicked() {
    // Hiding keeps the window, its inputs and a build that is still running; nothing is cancelled.
    hide();
}

void WindowUE4UploadToolBase::slot_click_choose_format() {
    // This is the new value, not the current one: state 1 before the click gives true, so the
    // button goes to 2 and the setting becomes true.
    const bool on = m_formatCheck->GetState() == 1;
    m_formatCheck->SetState(on ? 2 : 1);
    AppSetting::Instance()->SetSpecFormat(on);
}

void WindowUE4UploadToolBase::slot_btn_test_clicked() {
    // Each test replaces the previous result, so a failed repeat withdraws an earlier pass.
    m_tested = CheckInputs();
    if (m_tested)
        QMessageBox::warning(nullptr, QStringLiteral("通过："), QStringLiteral("测试OK，可以上传"),
                             QMessageBox::Ok);
    else
        QMessageBox::warning(nullptr, QStringLiteral("错误："), m_lastError, QMessageBox::Ok);
}

// The default adds nothing and leaves the material fields empty; the model tool overrides it.
void WindowUE4UploadToolBase::AddMaterials(Ue4PackageInput&) const {}

void WindowUE4UploadToolBase::slot_btn_ok_clicked() {
    // Keeps a second build from starting while one is running; the flag holds until packaging
    // fails or the hand-over call has returned.
    if (m_busy)
        return;
    if (!m_tested) {
        QMessageBox::warning(nullptr, QStringLiteral("错误："), QStringLiteral("请先通过测试，再上传"),
                             QMessageBox::Ok);
        return;
    }
    // The form may have changed since the test passed.
    if (!CheckInputs()) {
        QMessageBox::warning(nullptr, QStringLiteral("错误："), m_lastError, QMessageBox::Ok);
        return;
    }
    // All widgets are read here, on the GUI thread, because a worker must not touch them. The
    // worker gets its own copy of the input, so later edits in the form do not reach this run.
    Ue4PackageInput input;
    input.materialPackage = !m_kind.modelTool;
    input.thumbnail = m_thumbnailEdit->GetText();
    input.mainFile = m_mainEdit->GetText();
    input.icon = m_iconEdit->GetText();
    input.description = m_descriptionEdit->GetText();
    input.webLink = m_webLinkEdit->GetText().simplified();
    input.version = m_versionBox->currentText();
    // The text is passed and not the index, since the entries are shifted by the prompt and the
    // model list ends with "combo", which is no number.
    input.kindText = m_secondBox->currentText();
    if (m_comboEdit)
        input.comboFile = m_comboEdit->GetText();
    AddMaterials(input);
    // The manifest does not carry it: the name is the upload's, at the service and in the transfer history.
    const QString name = m_nameEdit->GetText();

    // The copies and the zip take their time off the GUI thread; the window waits without its buttons.
    struct Outcome {
        // Carries the results out by value, because the builder exists only inside the worker's
        // function.
        bool built = false;
        QString error;
        QString zip;
    };
    SetBusy(true);
    UploadWorker::Run<Outcome>(
        this,
        [input] {
            // The builder expects a folder ending in "/" and puts its staging folder and zip below
            // it.
            Ue4PackageBuilder builder(g_UserDataPath);
            Outcome outcome;
            outcome.built = builder.Build(input);
            outcome.error = builder.GetError();
            outcome.zip = builder.GetZipPath();
            return outcome;
        },
        [this, name](const Outcome& outcome) {
            if (!outcome.built) {
                // m_tested stays set, so the user can press upload again without a new test; the
                // inputs are still checked once more.
                SetBusy(false);
                // Nothing goes to the service; the form stays as it is for another try.
                QMessageBox::warning(nullptr, QStringLiteral("错误："), outcome.error, QMessageBox::Ok);
                return;
            }
            // The package's look-up at the service waits on a worker as well; the window keeps waiting.
            CallExecutor::Pool().Run(
                this,
                [zip = outcome.zip, name] {
                    // Uses its own copies of zip path and name, since outcome is only a reference
                    // belonging to the enclosing callback.
                    return Kiv_UserCollections_DataDriver::Instance()->UploadZipScenes(zip, name);
                },
                [this](int) {
                    // A built package keeps the window busy up to this point. The buttons are
                    // enabled again before hiding, so they work when the window is next shown.
                    SetBusy(false);
                    UiNotify::ShowCollectionTip(QStringLiteral("ue4上传工具：开始上传"));
                    hide();
                    qDebug() << "find succ";
                });
        });
}

// The disabled buttons stop the user, and the flag stops any other call of the upload slot. The
// input rows stay editable.
void WindowUE4UploadToolBase::SetBusy(bool busy) {
    m_busy = busy;
    m_testButton->setEnabled(!busy);
    m_uploadButton->setEnabled(!busy);
}
