// How long the GUI thread stalls when a list rebuilds 140 rows after a load: a timer list of task-like rows
// and a flow list of model-like tiles (a picture read from the disk cache, two texts, a button), each rebuilt
// by the list bases' own path (load on a worker thread, rebuild on the GUI thread). A 2 ms GUI-thread timer
// records how late each of its ticks comes; the longest lateness is the longest stall. Prints per list the
// longest stall, the time inside RebuildRows and the time of the showing and polishing that follow; a flow
// list of empty tiles shows what the list base itself costs.
#include "Father_Table.h"
#include "Father_Table_Flow.h"
#include "Father_Table_Flow_Row.h"
#include "Father_Table_Row.h"
#include "FlowLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 140;

struct Record {
    QString picture;
    QString title;
    QString detail;
};

// The records a load hands to the rebuild; filled on the worker thread, read on the GUI thread.
struct RecordStore {
    QMutex mutex;
    std::vector<Record> records;

    void Fill(const QString& pictureFolder) {
        std::vector<Record> fresh;
        for (int i = 0; i < kRows; ++i)
            fresh.push_back({QString("%1/%2.jpg").arg(pictureFolder).arg(i % 20),
                             QString("北欧风格布艺沙发 Nordic sofa %1").arg(i),
                             QString("2019-01-%1 · %2 次下载").arg(1 + i % 28).arg(i * 7)});
        QMutexLocker lock(&mutex);
        records.swap(fresh);
    }
    std::vector<Record> Take() {
        QMutexLocker lock(&mutex);
        return records;
    }
};

// A picture, two texts and a button, as the model tiles and task rows have.
void BuildRowContent(QWidget* row, const Record& record, QSize picture, bool vertical) {
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    auto* pictureLabel = new QLabel(row);
    pictureLabel->setFixedSize(picture);
    QPixmap pixmap(record.picture);
    pictureLabel->setPixmap(pixmap.scaled(picture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* title = new QLabel(record.title, row);
    title->setStyleSheet("color:rgb(51,51,51);font:12px;");
    auto* detail = new QLabel(record.detail, row);
    detail->setStyleSheet("color:rgb(153,153,153);font:12px;");
    auto* button = new QPushButton(QStringLiteral("下载"), row);
    button->setFixedSize(60, 24);
    if (vertical) {
        grid->addWidget(pictureLabel, 0, 0, 2, 1);
        grid->addWidget(title, 0, 1);
        grid->addWidget(detail, 1, 1);
        grid->addWidget(button, 0, 2, 2, 1);
    } else {
        grid->addWidget(pictureLabel, 0, 0, 1, 2);
        grid->addWidget(title, 1, 0, 1, 2);
        grid->addWidget(detail, 2, 0);
        grid->addWidget(button, 2, 1);
    }
}

class TaskRow : public Father_Table_Row {
public:
    TaskRow(Father_Table* table, const Record& record) : Father_Table_Row(table, true) {
        setFixedHeight(64);
        BuildRowContent(this, record, QSize(72, 54), true);
    }
};

class ModelTile : public Father_Table_Flow_Row {
public:
    ModelTile(Father_Table_Flow* table, const Record& record) : Father_Table_Flow_Row(table) {
        setFixedSize(190, 220);
        BuildRowContent(this, record, QSize(180, 150), false);
    }
};

QElapsedTimer g_clock;

// A tile of the same size with nothing in it: what the list base itself costs.
class EmptyTile : public Father_Table_Flow_Row {
public:
    EmptyTile(Father_Table_Flow* table, const Record&) : Father_Table_Flow_Row(table) {
        setFixedSize(190, 220);
    }
};

struct Timing {
    qint64 rebuildNs = 0;
    qint64 rebuildEndNs = 0;
    bool done = false;
};

// A timer list of one row kind: the load fills the records on the worker thread, the rebuild makes the rows.
template <class TableBase, class Row> class BenchList : public TableBase {
public:
    template <class... Args>
    BenchList(QString pictures, Timing* timing, Args... args)
        : TableBase(args...), m_pictures(pictures), m_timing(timing) {}

protected:
    void LoadData(int) override {
        m_store.Fill(m_pictures);
        this->dirty = true;
    }
    void RebuildRows() override {
        QElapsedTimer clock;
        clock.start();
        this->ClearRows();
        for (const Record& record : m_store.Take()) {
            auto* row = new Row(this, record);
            this->rowsLayout->addWidget(row);
            QMutexLocker lock(&this->rowsMutex);
            this->rows.push_back(row);
        }
        this->rowsLayout->addWidget(this->fillerWidget);
        m_timing->rebuildNs += clock.nsecsElapsed();
        m_timing->rebuildEndNs = g_clock.nsecsElapsed();
        m_timing->done = this->GetRowCount() == kRows;
    }

private:
    QString m_pictures;
    Timing* m_timing;
    RecordStore m_store;
};

using TaskList = BenchList<Father_Table, TaskRow>;
using ModelList = BenchList<Father_Table_Flow, ModelTile>;
using EmptyList = BenchList<Father_Table_Flow, EmptyTile>;

// Cached thumbnails as the picture cache keeps them: JPEG files of 200 x 160.
void WritePictures(const QString& folder) {
    for (int i = 0; i < 20; ++i) {
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 18, 90, 230));
        QPainter painter(&image);
        painter.setBrush(QColor::fromHsv((i * 18 + 180) % 360, 120, 160));
        painter.drawEllipse(40, 30, 120, 100);
        painter.end();
        image.save(QString("%1/%2.jpg").arg(folder).arg(i), "JPG");
    }
}

struct Result {
    double longestStallMs = 0;
    double rebuildMs = 0;
    double afterRebuildMs = 0; // from the end of RebuildRows to the next probe tick: showing and polishing
};

// Shows the list, loads it once and measures until the rows are built and the following second has passed.
Result MeasureOnce(ListTableBase* list, Timing* timing) {
    list->resize(830, 640);
    list->show();
    QApplication::processEvents();

    Result result;
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(2);
    qint64 afterRebuildNs = -1;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed() - 2000000);
        sinceTick.restart();
        if (timing->rebuildEndNs > 0 && afterRebuildNs < 0)
            afterRebuildNs = g_clock.nsecsElapsed() - timing->rebuildEndNs;
    });
    sinceTick.start();
    probe.start();

    timing->done = false;
    timing->rebuildNs = 0;
    timing->rebuildEndNs = 0;
    list->ReloadAsync(0);
    QElapsedTimer wall;
    wall.start();
    while (!timing->done && wall.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();
    result.longestStallMs = longestNs / 1e6;
    result.rebuildMs = timing->rebuildNs / 1e6;
    result.afterRebuildMs = afterRebuildNs / 1e6;
    return result;
}

double Median(std::vector<Result> runs, double Result::*field) {
    std::sort(runs.begin(), runs.end(),
              [field](const Result& a, const Result& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

void Report(const char* name, const std::vector<Result>& runs) {
    double worst = 0;
    for (const Result& r : runs)
        worst = std::max(worst, r.longestStallMs);
    std::printf("%-24s longest stall: median %6.1f ms, worst %6.1f ms  %s\n", name,
                Median(runs, &Result::longestStallMs), worst,
                worst <= 50.0 ? "(within 50 ms)" : "(OVER 50 ms)");
    std::printf(
        "%-24s   of which RebuildRows %6.1f ms, then showing and polishing the new rows %6.1f ms (medians)\n",
        "", Median(runs, &Result::rebuildMs), Median(runs, &Result::afterRebuildMs));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_clock.start();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir pictures;
    WritePictures(pictures.path());

    std::vector<Result> taskRuns;
    std::vector<Result> modelRuns;
    for (int r = 0; r < rounds; ++r) {
        Timing taskTiming;
        auto* tasks = new TaskList(pictures.path(), &taskTiming, nullptr, 2, true);
        taskRuns.push_back(MeasureOnce(tasks, &taskTiming));
        // A second load replaces rows that exist: the usual case when the user pages.
        taskRuns.push_back(MeasureOnce(tasks, &taskTiming));
        delete tasks;

        Timing modelTiming;
        auto* models = new ModelList(pictures.path(), &modelTiming, nullptr, 3);
        modelRuns.push_back(MeasureOnce(models, &modelTiming));
        modelRuns.push_back(MeasureOnce(models, &modelTiming));
        delete models;
    }
    std::vector<Result> emptyRuns;
    for (int r = 0; r < rounds; ++r) {
        Timing emptyTiming;
        auto* empty = new EmptyList(pictures.path(), &emptyTiming, nullptr, 3);
        emptyRuns.push_back(MeasureOnce(empty, &emptyTiming));
        emptyRuns.push_back(MeasureOnce(empty, &emptyTiming));
        delete empty;
    }
    std::printf("%d rows per rebuild, %d rebuilds per list\n", kRows, 2 * rounds);
    Report("timer list, task rows", taskRuns);
    Report("flow list, model tiles", modelRuns);
    Report("flow list, empty tiles", emptyRuns);
    return 0;
}
