/*
 * Loads one stored model into the shared editor form and sends the edited form back. A reload
 * empties the form and fetches the model by id on a worker; the answer fills the form only when it
 * belongs to the newest load, and only then can the form be saved. The save gives a worker copies
 * of the texts, files and stored pictures. On success the popup signals its close, the item leaves
 * the cache and the tab switches.
 */
#include "IntPopupModelUpdateEditor.h"
#include "Cache_DataDriver.h"
#include "FormMyDialog_LineEdit.h"
#include "IntPopupModelUploadEditor_AddedPic.h"
#include "Kiv_Item_DataDriver.h"
#include "MyHttpPicQlabel.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

#include <QMessageBox>
#include <QTextEdit>
#include <QUrl>

#include <climits>

namespace {
const QString kKey = QStringLiteral("PopupModelUpdateEditor");

// The "name" of the last version marked checked; empty when none is.
QString CheckedVersion(const Json::Value& model) {
    QString checked;
    if (!ReplyText::Has(model, "versions") || !model["versions"].isArray())
        return checked;
    for (const Json::Value& version : model["versions"])
        if (ReplyText::BoolOf(version, "isCheck"))
            checked = ReplyText::TextOf(version, "name");
    return checked;
}

void Warn(const QString& title, const QString& text) {
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}
} // namespace

IntPopupModelUpdateEditor::IntPopupModelUpdateEditor(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitThisUI();
}

void IntPopupModelUpdateEditor::InitThisUI() {
    m_thumbnail = new MyHttpPicQlabel(this);
    m_thumbnail->SetDefaultPicture(QStringLiteral(":images/kiv_interior/others/bg_no_pic.png"));
    m_thumbnail->setCursor(Qt::ArrowCursor);
    // InitThisUI lays out the thumbnail, so that must exist already; Reset comes last because it
    // writes into widgets InitThisUI makes.
    m_form.InitThisUI(this, QStringLiteral("编辑模型"), m_thumbnail);
    m_form.ConnectButtons(this);
    m_form.Reset();
}

void IntPopupModelUpdateEditor::Slot_ReloadThisUI(QString key, QString args) {
    if (key != kKey)
        return;
    m_form.Reset();
    // Reset undoes the slots' choices but not the stored pictures they show; without this call the
    // previous model's pictures would stay visible.
    m_form.pictures->ClearShownPictures();
    m_storedPictures = Json::Value();
    m_loaded = false;
    bool isNumber = false;
    // Id 0 stands for no model: an argument such as "abc" ends as 0, and the worker then reports
    // "not loaded" without asking the cache.
    m_modelId = args.toUInt(&isNumber, 10);
    if (!isNumber)
        m_modelId = 0;

    const int load = ++m_loadNumber;
    struct Loaded {
        bool loaded = false;
        Json::Value model;
    };
    // The model comes from a worker; a later show of the form drops what this one brings.
    RunServiceCallOnWorker(
        this,
        [modelId = m_modelId] {
            Loaded out;
            // GetItemJson is given an int, so the upper bound keeps the cast from changing the id:
            // 3000000000 stops here.
            out.loaded = modelId > 0 && modelId <= unsigned(INT_MAX) &&
                         Cache_DataDriver::Instance()->GetItemJson(int(modelId), out.model);
            return out;
        },
        [this, load](const Loaded& out) {
            // The lambda holds the number of its own show: if show 1 is answered after show 2
            // began, 1 != 2 and the answer is ignored.
            if (load != m_loadNumber || !out.loaded || !out.model.isObject())
                return;
            ShowModel(out.model);
            m_loaded = true;
        });
}

void IntPopupModelUpdateEditor::ShowModel(const Json::Value& model) {
    m_thumbnail->SetPictureUrl(ReplyText::TextOf(model, "thumb"));
    // The model has its file on the service: the form names it rather than asking for one.
    const QString storedFile = ReplyText::TextOf(model, "skp");
    // QUrl::path() leaves out a query, and ShowFileName keeps the last part: "/a/room.skp?x=1" is
    // shown as "room.skp".
    if (!storedFile.isEmpty())
        m_form.ShowFileName(QUrl(storedFile).path());
    m_form.nameEdit->setText(ReplyText::TextOf(model, "name"));
    m_form.contentEdit->setPlainText(ReplyText::TextOf(model, "content"));
    m_form.tagsEdit->setText(ReplyText::TextOf(model, "label"));
    m_form.SelectVersion(CheckedVersion(model));
    const Json::Value& stored = model["imageContent"];
    // The array is kept whole, even past the four elements the strip can show, because the save
    // passes it on beside the slots' texts.
    if (stored.isArray()) {
        m_form.pictures->SetPictures(stored);
        m_storedPictures = stored;
    }
}

void IntPopupModelUpdateEditor::slot_qpb_choose_model_file_clicked() {
    m_form.ChooseModelFile();
}

void IntPopupModelUpdateEditor::slot_qpb_choose_model_thumb_clicked() {
    m_form.ChooseThumbnail();
}

void IntPopupModelUpdateEditor::slot_ok_clicked() {
    // A save on its way: the click would send the same form again.
    if (m_saving)
        return;
    if (!m_loaded) {
        Warn(QStringLiteral("无效的模型"), QStringLiteral("模型信息未能加载，请关闭后重新打开"));
        return;
    }
    // Name() is already simplified, so a name made of blanks alone is refused too.
    if (m_form.Name().isEmpty()) {
        Warn(QStringLiteral("无效的名字"), QStringLiteral("请输入有效的名字"));
        return;
    }
    m_form.fields[QStringLiteral("id")] = QString::number(m_modelId);
    m_form.FillFromWidgets();
    m_saving = true;
    // The lambda copies the maps as it is made, so they must be filled before this; mutable makes
    // only those copies writable.
    RunServiceCallOnWorker(
        this,
        [fields = m_form.fields, files = m_form.files, pictures = m_storedPictures]() mutable {
            return Kiv_Item_DataDriver::Instance()->ApiUpdateModel(fields, files, pictures);
        },
        [this, modelId = m_modelId](bool saved) {
            // Cleared on failure as well, so that the user can click OK again with the form as it
            // stands.
            m_saving = false;
            if (!saved) {
                Warn(QStringLiteral("上传素材失败"), QStringLiteral("上传素材失败，请重试"));
                return;
            }
            emit signal_close_clicked();
            // Uses the id captured at the click: a reload during the save may already have put
            // another one into m_modelId.
            Cache_DataDriver::Instance()->RemoveEditedItem(int(modelId));
            UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(708);
        });
}
