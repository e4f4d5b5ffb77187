#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class WindowUE4UploadTool_MatInput;

// The page laid over the UE4 model tool that holds the layer count of a single material and the list of
// materials that go with the model package, each one JSON text kept under its ID.
class WindowUE4UploadTool_MatEdit : public QWidget {
    Q_OBJECT
public:
    explicit WindowUE4UploadTool_MatEdit(QWidget* parent);

    // Creates the entry form on first use and lays it over the page.
    void OpenMatInput();
    // ID -> JSON text, ordered by ID.
    QMap<QString, QString> GetMaterials() const { return m_materials; }
    QString GetLayerCountText() const;
    // Layer count back to "1", list and materials emptied.
    void ResetMaterials();

    WindowUE4UploadTool_MatInput* GetMatInput() const { return m_input; }
    QListWidget* GetList() const { return m_list; }
    QLineEdit* GetLayerCountEdit() const { return m_layerCount; }

public slots:
    void slot_click_back_index();
    void slot_click_add_new();
    void slot_click_delete();
    void slot_click_modify();
    void slot_item_change(QString id, QString json);

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QGridLayout* m_frameLayout = nullptr;
    QWidget* m_frame = nullptr;
    QPushButton* m_backButton = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_layerLabel = nullptr;
    QLineEdit* m_layerCount = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_modifyButton = nullptr;
    QListWidget* m_list = nullptr;
    WindowUE4UploadTool_MatInput* m_input = nullptr;
    QMap<QString, QString> m_materials;
};
