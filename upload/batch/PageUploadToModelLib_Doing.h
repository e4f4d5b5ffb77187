#pragma once

#include <QString>
#include <QWidget>

class MyButtonAlphaBack;
class QGridLayout;
class QLabel;
class QProgressBar;

// The overlay the batch upload page lays over itself while a folder goes to the model library: the folder,
// a progress bar with the count of files done and the file in hand, and the buttons that start, pause,
// continue and stop the model-library upload. It gives the page back once the run has ended.
class PageUploadToModelLib_Doing : public QWidget {
    Q_OBJECT
public:
    explicit PageUploadToModelLib_Doing(QWidget* owner);

    // Shows the page, ready for "开始", for the folder the page has just had scanned.
    void Start(const QString& folder);
    // Inserts "\r\n" at the positions 40, 80, 120... of the growing text, as often as the unbroken text
    // holds 40 characters.
    static QString BreakLongText(const QString& text);

    bool IsPaused() const { return m_paused; }
    bool IsFinished() const { return m_finished; }

public slots:
    void slot_update_progress(int done, int total, QString name);
    void slot_btn_pause_continue_clicked();
    void slot_btn_cancel_finish_clicked();
    // Has no effect.
    void slot_refresh_ctg_list();

private:
    void InitThisUI();
    void ShowFolder(const QString& folder);
    // The run is over: the line says how, and only "完成" is left.
    void ShowEnded(const QString& line);

    QGridLayout* m_layout = nullptr;
    QGridLayout* m_frameLayout = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_folderLine = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_countLine = nullptr;
    QLabel* m_fileLine = nullptr;
    MyButtonAlphaBack* m_pauseButton = nullptr;
    MyButtonAlphaBack* m_stopButton = nullptr;
    MyButtonAlphaBack* m_logButton = nullptr;
    QWidget* m_owner = nullptr;
    bool m_paused = true;
    bool m_finished = false;
};
