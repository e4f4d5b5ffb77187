/*
 * Collects the data of one 3ds Max model to upload, either picked by the user or passed in by a
 * caller as a string, and passes it to the collections driver. The window shows one of three pages
 * at a time: the form, the category choice or the texture list. What the pages gather goes into
 * the string map m_args and the list m_textures, and the OK handler works mainly from these. A
 * local model is first copied with its textures into a staging folder on a worker; an "inner" one
 * skips that step. Both then end in HandOver, which gives a copy of m_args to the driver on
 * another worker. m_busy turns away a further OK while either worker runs.
 */
#include "WindowUploadModel.h"
#include "AppSetting.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "IF_FileChooser.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageUploadToModelLibMenu.h"
#include "MyButtonAlphaBack.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "FolderPaths.h"
#include "UploadWorker.h"
#include "ZB_Stting.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Keys of m_args. The map goes to the collections driver with these keys, so their spelling is
// part of what the two share.
const QString kFrom = QStringLiteral("file_from");
const QString kVersion = QStringLiteral("version");
const QString kModel = QStringLiteral("model_file");
const QString kThumb = QStringLiteral("thumb_file");
const QString kName = QStringLiteral("model_name");
const QString kCategory = QStringLiteral("model_ctg");
const QString kPictureFilter = QStringLiteral("Images (*.png *.jpeg *.jpg)");

// An empty result means that no chooser is registered or nothing was picked; callers then keep the
// earlier choice.
QString ChooseFile(const QString& caption, const QString& filter, QObject* asker) {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        return QString();
    const QString path = chooser->ChooseFile(caption, AppSetting::Instance()->GetDialogDefaultPath(), filter, asker);
    // An empty result must not replace the remembered starting path of the next dialog.
    if (!path.isEmpty())
        AppSetting::Instance()->SetDialogDefaultPath(path);
    return path;
}

// Shows the full path, also where the field is too narrow for it.
void ShowPath(QLineEdit* edit, const QString& path) {
    edit->setText(path);
    edit->setToolTip(path);
    // setText leaves the cursor at the end, which would scroll a long path to its tail; at 0 its
    // beginning shows.
    edit->setCursorPosition(0);
}

} // namespace

WindowUploadModel::WindowUploadModel(QWidget* parent) : MoveWidget_Base(parent) {
    setObjectName(QStringLiteral("WindowUploadModel"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 11);
}

void WindowUploadModel::Warn(const QString& title, const QString& text) {
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

// This also removes the source of the model from m_args, and OK refuses a form without one, so
// ReloadThisUI has to set it anew afterwards.
void WindowUploadModel::ClearForm() {
    m_thumbPicture->clear();
    for (QLineEdit* edit : {m_modelEdit, m_thumbEdit, m_nameEdit, m_categoryEdit}) {
        edit->clear();
        edit->setToolTip(QString());
    }
    m_textureList->clear();
    m_args.clear();
    m_textures.clear();
}

// OK and close belong to the form alone: the other two pages hide them, so each way back to the
// form must pass through here to bring them back.
void WindowUploadModel::ShowFormPage() {
    m_formPage->show();
    m_categoryPage->hide();
    m_texturesPage->hide();
    m_okButton->show();
    m_closeButton->show();
    m_menu->ShowFirstLevel(true);
}

void WindowUploadModel::ShowCategoryPage() {
    m_categoryPage->show();
    m_formPage->hide();
    m_texturesPage->hide();
    m_okButton->hide();
    m_closeButton->hide();
}

void WindowUploadModel::ShowTexturesPage() {
    m_texturesPage->show();
    m_formPage->hide();
    m_categoryPage->hide();
    m_okButton->hide();
    m_closeButton->hide();
}

// The name and the category are left out because the user fills them in for both sources. The
// casts give the braced list one element type, as the fields are of different widget classes.
void WindowUploadModel::SetLocalFieldsEnabled(bool enabled) {
    for (QWidget* field : {static_cast<QWidget*>(m_modelEdit), static_cast<QWidget*>(m_modelButton),
                           static_cast<QWidget*>(m_addTexturesButton), static_cast<QWidget*>(m_thumbEdit),
                           static_cast<QWidget*>(m_thumbButton), static_cast<QWidget*>(m_versionBox)})
        field->setEnabled(enabled);
}

// Empty args open a blank form for a local model. Otherwise the first and last characters are
// dropped and the rest is split at commas, the first part being ignored:
// "[0,2020,C:/a.max,C:/a.png]" gives version "max2020", model "C:/a.max" and thumbnail "C:/a.png".
// With fewer than four parts no source is set, neither branch below runs, and OK refuses the form.
void WindowUploadModel::ReloadThisUI(QString args) {
    ClearForm();
    ShowFormPage();
    if (args.isEmpty()) {
        m_args.insert(kFrom, QStringLiteral("local"));
    } else {
        BringToFront(this, true);
        qDebug() << "WindowUploadModel::ReloadThisUI" << args;
        if (args.size() > 3) {
            const QStringList parts = args.mid(1, args.size() - 2).split(QLatin1Char(','));
            if (parts.size() > 3) {
                m_args.insert(kFrom, QStringLiteral("inner"));
                m_args.insert(kVersion, QStringLiteral("max%1").arg(parts.at(1)));
                m_args.insert(kModel, parts.at(2));
                m_args.insert(kThumb, parts.at(3));
            }
        }
    }
    const QString from = m_args.value(kFrom);
    if (from == QLatin1String("inner")) {
        ShowPath(m_modelEdit, m_args.value(kModel));
        ShowPath(m_thumbEdit, m_args.value(kThumb));
        SetLocalFieldsEnabled(false);
        // For a version the box does not list, findText gives -1, which leaves the box with no
        // selection.
        m_versionBox->setCurrentIndex(
            m_versionBox->findText(m_args.value(kVersion), Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_texturesBox->setCurrentIndex(1);
        SetLabelPictureCropped(m_thumbPicture, m_thumbPicture->width(), m_thumbPicture->height(),
                               m_args.value(kThumb), false);
    } else if (from == QLatin1String("local")) {
        SetLocalFieldsEnabled(true);
        m_texturesBox->setCurrentIndex(0);
    }
    m_texturesBox->setEnabled(false);
}

void WindowUploadModel::slot_btn_window_minimize_clicked() {
    showMinimized();
}

void WindowUploadModel::slot_btn_window_close_clicked() {
    // Only hides the window: the fields and m_args stay as they are until ReloadThisUI clears
    // them.
    hide();
}

void WindowUploadModel::slot_qpb_choose_model_path_clicked() {
    const QString path = ChooseFile(QStringLiteral("选择模型文件"), QStringLiteral("3DSMAX files (*.max)"), this);
    if (path.isEmpty())
        return;
    ShowPath(m_modelEdit, path);
    // OK checks and stages the path in m_args, not the text of the field, so the two are set
    // together.
    m_args.insert(kModel, path);
}

void WindowUploadModel::slot_qpb_choose_model_thumb_path_clicked() {
    const QString path = ChooseFile(QStringLiteral("选择模型缩略图"), kPictureFilter, this);
    if (path.isEmpty())
        return;
    ShowPath(m_thumbEdit, path);
    m_args.insert(kThumb, path);
    SetLabelPictureCropped(m_thumbPicture, m_thumbPicture->width(), m_thumbPicture->height(), path, false);
}

void WindowUploadModel::slot_qpb_choose_model_ctg_clicked() {
    ShowCategoryPage();
}

void WindowUploadModel::slot_qpb_add_texture_clicked() {
    const QString model = m_modelEdit->text();
    // The shortest name with the ending, such as "a.max", has five characters. The textures page
    // needs an existing model because it works relative to the model's folder.
    if (model.size() < 5 || !QFileInfo::exists(model)) {
        Warn(QStringLiteral("选择的模型不存在"), QStringLiteral("选择的模型不存在，请重新选择"));
        return;
    }
    ShowTexturesPage();
}

void WindowUploadModel::slot_qpb_page_ctg_return_clicked() {
    ShowFormPage();
}

void WindowUploadModel::slot_qpb_page_ctg_ok_clicked() {
    const std::optional<ChosenCategory> chosen = m_menu->GetChosenItem();
    // The empty case is tested first, as chosen may not be dereferenced without a value.
    if (!chosen || !chosen->IsLeaf()) {
        UploadFormParts::RefuseCategoryNotLeaf();
        return;
    }
    // The upload gets the id as decimal text; the name is only for the user to see.
    m_args.insert(kCategory, QString::number(chosen->id));
    m_categoryEdit->setText(chosen->name);
    ShowFormPage();
}

void WindowUploadModel::slot_qpb_page_textures_add_clicked() {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        return;
    const QStringList paths =
        chooser->ChooseFiles(QStringLiteral("选择贴图文件-按住Ctrl多选"),
                             QFileInfo(m_modelEdit->text()).absolutePath(), kPictureFilter, this);
    m_textureList->addItems(paths);
}

void WindowUploadModel::slot_qpb_page_textures_delete_clicked() {
    // Deleting an item takes it off its list widget. selectedItems() returns a separate list, so
    // the deletions do not disturb the loop over it.
    qDeleteAll(m_textureList->selectedItems());
}

void WindowUploadModel::slot_qpb_page_textures_ok_clicked() {
    m_textures.clear();
    const QString modelFolder = QFileInfo(m_modelEdit->text()).absolutePath();
    for (int i = 0; i < m_textureList->count(); ++i) {
        QString path = m_textureList->item(i)->text();
        // absolutePath() uses "/", so a path with "\" would never match: "D:\m\t.png" has to
        // become "D:/m/t.png" before it is compared with "D:/m".
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.contains(modelFolder))
            m_textures << path;
    }
    m_texturesBox->setCurrentIndex(m_textures.isEmpty() ? 0 : 1);
    ShowFormPage();
}

// Runs on a worker, so it takes all it needs as arguments and reads no member of the window. The
// staged flag is set only at the end, which makes every early return a failure for the caller.
WindowUploadModel::StagedModel WindowUploadModel::StageLocalModel(const QString& model,
                                                                  const QStringList& textures,
                                                                  const QString& thumbnail) {
    StagedModel staged;
    const QFileInfo source(model);
    // "Temp_Locals/" itself is never the folder that is emptied.
    const QString folder = LocalPathUnderRoot(ZB_Stting().tempLocalsDir, source.baseName());
    // A model already inside the folder would be deleted with it before it could be copied. The
    // folder is named by baseName(), which stops at the first dot, so "chair.max" and
    // "chair.v2.max" share the folder "chair".
    if (folder.isEmpty() || IsFolderOrInside(source.absoluteFilePath(), folder))
        return staged;
    // What an earlier model of the same name left there must not travel with this one. A link of that name
    // goes as a link: the folder it points to is someone else's.
    if ((QFileInfo::exists(folder) || QFileInfo(folder).isSymLink()) && !DeleteDirectory(folder))
        return staged;
    if (!QDir().mkpath(folder))
        return staged;
    const QString copy = folder + QLatin1Char('/') + source.fileName();
    if (!QFile::copy(source.absoluteFilePath(), copy))
        return staged;
    for (const QString& texture : textures) {
        if (texture.isEmpty())
            continue;
        // The texture keeps its path, less its drive and leading "/", below the model's folder.
        const QString target = LocalPathUnderRoot(folder, DriveLessRelativePath(texture));
        // A texture without a valid place below the folder is passed over; the model and the other
        // textures still go.
        if (target.isEmpty())
            continue;
        // QFile::copy makes no folders: for "D:/maps/wood.png" the folder "maps" must exist below
        // the model's folder first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so a texture listed twice keeps its first copy.
        QFile::copy(texture, target);
    }
    staged.staged = true;
    staged.model = copy;
    // Without a chosen picture, the thumbnail is made from the staged copy. A chosen one is used
    // from where it lies.
    staged.thumbnail = thumbnail.isEmpty() ? MakeMaxThumb(copy) : thumbnail;
    return staged;
}

void WindowUploadModel::HandOver() {
    hide();
    UiNotify::ShowCollectionTip(QStringLiteral("准备上传模型，开始压缩模型数据..."));
    // The packing and the model's look-up at the service run on a worker, and the queue takes the task from
    // there; the window takes no other model meanwhile.
    m_busy = true;
    m_okButton->setEnabled(false);
    // The worker gets its own copy of m_args, so later changes to the form do not reach the
    // running task.
    CallExecutor::Pool().Run(
        this,
        [args = m_args]() mutable {
            Kiv_UserCollections_DataDriver::Instance()->Convert3rdMaxPluginNoticeToUploadFileTask(args);
            // The value says nothing about the outcome: the callback ignores it and only needs to
            // know that the call has ended.
            return true;
        },
        [this](bool) {
            m_busy = false;
            m_okButton->setEnabled(true);
        });
}

void WindowUploadModel::slot_btn_window_mbtn_ok_clicked() {
    if (m_busy)
        return;
    // simplified() trims the ends and joins inner runs of whitespace: "  oak   table " becomes
    // "oak table", and a name of blanks alone counts as empty.
    const QString name = m_nameEdit->text().simplified();
    if (name.isEmpty()) {
        Warn(QStringLiteral("无效的模型名称"), QStringLiteral("请填入有效的模型名称"));
        return;
    }
    // Nothing is hidden or announced before it is sure that the upload routine will take it.
    const QString from = m_args.value(kFrom);
    if (from.isEmpty()) {
        Warn(QStringLiteral("无效的模型来源"),
             QStringLiteral("未能识别模型的来源，请从3ds Max重新导出或选择本地模型"));
        return;
    }
    // isFile() also turns away a folder, and a file that has gone since it was chosen.
    if (m_modelEdit->text().isEmpty() || !QFileInfo(m_args.value(kModel)).isFile()) {
        Warn(QStringLiteral("无效的模型文件"), QStringLiteral("请填入有效的模型文件"));
        return;
    }
    const bool local = from == QLatin1String("local");
    // Only a local model must have a category here; an "inner" one goes on without.
    if (local && m_args.value(kCategory).isEmpty()) {
        UploadFormParts::RefuseCategoryNotLeaf();
        return;
    }
    m_args.insert(kName, name);
    if (!local) {
        HandOver();
        return;
    }
    // The copies take their time off the GUI thread; the window waits without its OK button.
    m_busy = true;
    m_okButton->setEnabled(false);
    // Copies for the worker, which must not read members that the GUI thread may change meanwhile.
    const QString model = m_args.value(kModel);
    const QStringList textures = m_textures;
    const QString thumbnail = m_args.value(kThumb);
    UploadWorker::Run<StagedModel>(
        this, [model, textures, thumbnail] { return StageLocalModel(model, textures, thumbnail); },
        [this](const StagedModel& staged) {
            // Released before the result is looked at, so that after a failure the user can press
            // OK again. On success HandOver takes both back.
            m_busy = false;
            m_okButton->setEnabled(true);
            if (!staged.staged) {
                Warn(QStringLiteral("无效的模型文件"),
                     QStringLiteral("模型文件无法复制到上传目录，请检查后再试"));
                return;
            }
            // From here the upload works on the staged copy, while the fields still show the paths
            // the user chose.
            m_args.insert(kModel, staged.model);
            m_args.insert(kThumb, staged.thumbnail);
            HandOver();
        });
}
