#pragma once

#include "MainPageCollectionsBaseForm.h"

#include <QStringList>

class AlbumFormHost;
class C_TextButton;
class QGridLayout;
class QLabel;
class QPlainTextEdit;

// Form 2 of the tags host: the tags of the album the item cache names as the tags target, one text with
// the tags separated by commas. OK saves them and tells the widget that opened the editor the new text.
class Tags_CreateForm : public MainPageCollectionsBaseForm {
    Q_OBJECT
public:
    // The form's own rule: at most this many tags, each at most this many characters.
    static constexpr int kMaxTags = 10;
    static constexpr int kMaxTagLength = 10;

    explicit Tags_CreateForm(AlbumFormHost* host);

    // The tags typed, as they are sent: full-width commas count as commas, "=" and "&" are dropped, white
    // space simplified; empty parts are skipped, each tag is cut to its first ten characters, repeats (same
    // case) are dropped, and the list ends at ten tags.
    static QStringList ParseTags(QString text);

    // Takes the tags target from the item cache into the text box; a save reaches that target's sender.
    void SetTagsFromCache();
    // Forgets every receiver of signal_tags_changed and hides the host.
    void Close();
    void SetOpenedAsCreateForm(bool on) { openedAsCreateForm = on; }
    int GetAlbumId() const { return albumId; }

    void Submit() override;
    void Cancel() override;

signals:
    // The saved tags joined by ",".
    void signal_tags_changed(QString tags);

public slots:
    void slot_btn_choose_exist_tags_click();

private:
    void InitThisUI();

    QGridLayout* contentLayout = nullptr;
    QWidget* content = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* ruleLabel = nullptr;
    QLabel* tagsCaption = nullptr;
    QPlainTextEdit* tagsEdit = nullptr;
    C_TextButton* chooseLink = nullptr;
    AlbumFormHost* host = nullptr;
    bool openedAsCreateForm = false;
    int albumId = 0;
    QString tagsText;
};
