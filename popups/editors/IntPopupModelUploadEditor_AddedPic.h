#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

namespace Json {
class Value;
}

class IntPopupModelUploadEditor_AddedPic_Item;
class QGridLayout;

// The model editors' strip of four extra-picture slots under a hint on the accepted pictures.
class IntPopupModelUploadEditor_AddedPic : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupModelUploadEditor_AddedPic(QWidget* parent = nullptr);

    // Every slot back to nothing chosen.
    void Clear();
    // The picture texts of slots 0 to 3 joined by "|", empty ones included.
    QString GetPicturesText() const;
    // Element i of the array (i < 4), an object with "urlPrefix" and "thumb", shown as slot i's stored
    // picture; the slots' picture texts and states stay as they are.
    void SetPictures(const Json::Value& pictures);
    // No slot shows a stored picture any more.
    void ClearShownPictures();
    // True when a slot holds a picture chosen on disk.
    bool HasChosenPicture() const;
    IntPopupModelUploadEditor_AddedPic_Item* Item(int index) const { return m_items.value(index); }

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QGridLayout* m_stripLayout = nullptr;
    QWidget* m_strip = nullptr;
    QMap<int, IntPopupModelUploadEditor_AddedPic_Item*> m_items;
    QWidget* m_parent = nullptr;
};
