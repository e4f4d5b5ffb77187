#pragma once

#include "ModelEditorForm.h"

#include <QString>
#include <QWidget>

#include <json/value.h>

class MyHttpPicQlabel;

// The Interior popup "编辑模型": name, tags, description, version, thumbnail and extra pictures of a model
// the user uploaded. A form of the front-level container under "PopupModelUpdateEditor", whose argument is
// the model id; every show loads that model into a fresh form. The model's load and its save run on the
// service-call pool: the form fills, or closes, when the answer comes.
class IntPopupModelUpdateEditor : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupModelUpdateEditor(QWidget* parent = nullptr);

signals:
    void signal_close_clicked();

public slots:
    void Slot_ReloadThisUI(QString key, QString args);
    void slot_ok_clicked();
    void slot_qpb_choose_model_thumb_clicked();
    void slot_qpb_choose_model_file_clicked();

private:
    void InitThisUI();
    // Fills the form from the model's JSON.
    void ShowModel(const Json::Value& model);

    ModelEditorForm m_form;
    MyHttpPicQlabel* m_thumbnail = nullptr;
    QWidget* m_parent = nullptr;
    unsigned int m_modelId = 0;
    Json::Value m_storedPictures;
    // Only a model that loaded may be saved: an update of an unloaded form would go to the wrong model.
    bool m_loaded = false;
    // Numbers the shows: only the newest one's model fills the form.
    int m_loadNumber = 0;
    bool m_saving = false;
};
