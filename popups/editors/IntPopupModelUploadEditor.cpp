/*
 * Collects a new model in the shared form and uploads it. A reload with this form's key empties
 * the form, and the choose slots record local paths in it. The OK click asks Refusal for the first
 * missing part, then copies the widget texts into the form's maps and runs the driver's save on a
 * worker. Until that call answers, m_saving blocks further clicks.
 */
#include "IntPopupModelUploadEditor.h"
#include "IntPopupModelUploadEditor_AddedPic.h"
#include "Kiv_Item_DataDriver.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

#include <QLabel>
#include <QMessageBox>

namespace {
const QString kKey = QStringLiteral("PopupModelUploadEditor");
} // namespace

IntPopupModelUploadEditor::IntPopupModelUploadEditor(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitThisUI();
}

void IntPopupModelUploadEditor::InitThisUI() {
    // A plain label, as a new model has no remote thumbnail; the form's cast to MyHttpPicQlabel
    // gives null here and its remote steps are skipped.
    auto* thumbnail = new QLabel(this);
    m_form.InitThisUI(this, QStringLiteral("上传素材"), thumbnail);
    m_form.ConnectButtons(this);
    m_form.Reset();
}

void IntPopupModelUploadEditor::Slot_ReloadThisUI(QString key, QString args) {
    Q_UNUSED(args);
    if (key != kKey)
        return;
    m_form.Reset();
}

void IntPopupModelUploadEditor::slot_qpb_choose_model_file_clicked() {
    m_form.ChooseModelFile();
}

void IntPopupModelUploadEditor::slot_qpb_choose_model_thumb_clicked() {
    m_form.ChooseThumbnail();
}

QString IntPopupModelUploadEditor::Refusal() const {
    if (m_form.files.value(QStringLiteral("model_file")).isEmpty())
        return QStringLiteral("无效的素材|请选择要上传的素材");
    if (m_form.files.value(QStringLiteral("thumb_file")).isEmpty())
        return QStringLiteral("无效的缩略图|请选择素材的缩略图");
    if (m_form.Name().isEmpty())
        return QStringLiteral("无效的名字|请输入有效的名字");
    // Asks the slots themselves, because the form's "modelImgs" entry is written only later, by
    // FillFromWidgets.
    if (!m_form.pictures->HasChosenPicture())
        return QStringLiteral("未选择模型附加图|请选择模型附加图");
    return QString();
}

void IntPopupModelUploadEditor::slot_ok_clicked() {
    // An upload on its way: the click would send the same model again.
    if (m_saving)
        return;
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        // Section 0 is the title and everything after the first "|" the text, so a title must not
        // contain that character.
        QMessageBox::warning(nullptr, refusal.section(QLatin1Char('|'), 0, 0),
                             refusal.section(QLatin1Char('|'), 1), QMessageBox::Ok);
        return;
    }
    m_form.FillFromWidgets();
    // The driver adds the stored files' keys to what it is given; the form keeps only what the user chose,
    // so a later try never carries an address left from a failed one.
    m_saving = true;
    RunServiceCallOnWorker(
        this,
        [fields = m_form.fields, files = m_form.files]() mutable {
            return Kiv_Item_DataDriver::Instance()->ApiSaveModel(fields, files);
        },
        [this](bool saved) {
            // A failure changes neither the widgets nor the maps, so OK can be clicked again
            // without choosing the files anew.
            m_saving = false;
            if (!saved) {
                QMessageBox::warning(nullptr, QStringLiteral("上传素材失败"), QStringLiteral("上传素材失败，请重试"),
                                     QMessageBox::Ok);
                return;
            }
            emit signal_close_clicked();
            UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(708);
        });
}
