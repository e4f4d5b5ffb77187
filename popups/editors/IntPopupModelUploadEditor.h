#pragma once

#include "ModelEditorForm.h"

#include <QString>
#include <QWidget>

// The Interior popup "上传素材": the user's own SketchUp model with its thumbnail, name, tags, description,
// version and extra pictures goes to the model library. A form of the front-level container under
// "PopupModelUploadEditor"; every show starts a new upload. The upload runs on the service-call pool: the
// form closes, or says the failure, when it has ended.
class IntPopupModelUploadEditor : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupModelUploadEditor(QWidget* parent = nullptr);

signals:
    void signal_close_clicked();

public slots:
    void Slot_ReloadThisUI(QString key, QString args);
    void slot_ok_clicked();
    void slot_qpb_choose_model_thumb_clicked();
    void slot_qpb_choose_model_file_clicked();

private:
    void InitThisUI();
    // The first refusal of the form as "title|text"; empty when the form may be saved.
    QString Refusal() const;

    ModelEditorForm m_form;
    QWidget* m_parent = nullptr;
    bool m_saving = false;
};
