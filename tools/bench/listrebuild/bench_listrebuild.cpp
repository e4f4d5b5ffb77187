// How long the GUI thread stalls when a list rebuilds 140 rows after a load: a timer list of task-like rows
// and a flow list of model-like tiles (a picture from the disk cache, two texts, a button), each rebuilt by
// the list bases' own path (load on a worker thread, rebuild on the GUI thread), in two ways side by side:
//   at once   - every row in one go, a style sheet on each label, the picture read and scaled on the GUI
//               thread (how the lists were built before);
//   in slices - rows built a slice per turn of the event loop (BuildRowsInSlices), one sheet on the list
//               (StyleRows), the picture read and scaled on a worker (PictureJobs).
// The ways alternate round by round. A 2 ms GUI-thread timer records how late each of its ticks comes; the
// longest lateness is the longest stall (goal: none over 50 ms). Also printed: the time from the load until
// every row is built and shows its picture, and the ratio of the two ways.
// Then both lists are filled to 1,000 rows in slices: the longest stall of the fill (goal: none over 50 ms)
// and the time per row of the last 140 rows against the first 140 (linear: about 1x).
#include "BenchSupport.h"
#include "Father_Table.h"
#include "Father_Table_Flow.h"
#include "Father_Table_Flow_Row.h"
#include "Father_Table_Row.h"
#include "FlowLayout.h"
#include "PictureJobs.h"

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
#include <QVBoxLayout>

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

    void Fill(const QString& pictureFolder, int count) {
        std::vector<Record> fresh;
        for (int i = 0; i < count; ++i)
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

const QString kRowSheet = QStringLiteral("QLabel#title{color:rgb(51,51,51);font:12px;}"
                                         "QLabel#detail{color:rgb(153,153,153);font:12px;}");

int g_picturesShown = 0;
// When each row of the current rebuild was built (ns of g_rowClock).
QElapsedTimer g_rowClock;
std::vector<qint64> g_rowBuiltNs;

// A picture, two texts and a button, as the model tiles and task rows have.
void BuildRowContent(QWidget* row, const Record& record, QSize picture, bool vertical, bool inSlices) {
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    auto* pictureLabel = new QLabel(row);
    pictureLabel->setFixedSize(picture);
    auto* title = new QLabel(record.title, row);
    title->setObjectName(QStringLiteral("title"));
    auto* detail = new QLabel(record.detail, row);
    detail->setObjectName(QStringLiteral("detail"));
    if (inSlices) {
        PictureJobs::Load(record.picture, picture, PictureJobs::Fit::Shrink, pictureLabel,
                          [pictureLabel](const QImage& image) {
                              pictureLabel->setPixmap(QPixmap::fromImage(image));
                              ++g_picturesShown;
                          });
    } else {
        QPixmap pixmap(record.picture);
        pictureLabel->setPixmap(pixmap.scaled(picture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ++g_picturesShown;
        title->setStyleSheet("color:rgb(51,51,51);font:12px;");
        detail->setStyleSheet("color:rgb(153,153,153);font:12px;");
    }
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
    TaskRow(Father_Table* table, const Record& record, bool inSlices) : Father_Table_Row(table, true) {
        setFixedHeight(64);
        BuildRowContent(this, record, QSize(72, 54), true, inSlices);
    }
};

class ModelTile : public Father_Table_Flow_Row {
public:
    ModelTile(Father_Table_Flow* table, const Record& record, bool inSlices) : Father_Table_Flow_Row(table) {
        setFixedSize(190, 220);
        BuildRowContent(this, record, QSize(180, 150), false, inSlices);
    }
};

// A timer list of one row kind, built at once or in slices: the load fills the records on the worker
// thread, the rebuild makes the rows.
template <class TableBase, class Row> class BenchList : public TableBase {
public:
    template <class... Args>
    BenchList(QString pictures, bool inSlices, Args... args)
        : TableBase(args...), m_pictures(pictures), m_inSlices(inSlices) {}

    bool Built() const { return m_built; }
    int Count() const { return m_count; }
    void SetCount(int count) { m_count = count; }

protected:
    void LoadData(int) override {
        m_store.Fill(m_pictures, m_count);
        this->dirty = true;
        this->RebuildSoon();
    }
    void RebuildRows() override {
        m_built = false;
        this->ClearRows();
        const std::vector<Record> records = m_store.Take();
        g_rowBuiltNs.clear();
        auto addRow = [this, records](int i) {
            g_rowBuiltNs.push_back(g_rowClock.nsecsElapsed());
            auto* row = new Row(this, records.at(size_t(i)), m_inSlices);
            this->rowsLayout->addWidget(row);
            QMutexLocker lock(&this->rowsMutex);
            this->rows.push_back(row);
        };
        auto finish = [this] {
            this->rowsLayout->addWidget(this->fillerWidget);
            m_built = true;
        };
        if (!m_inSlices) {
            for (int i = 0; i < int(records.size()); ++i)
                addRow(i);
            finish();
            return;
        }
        this->StyleRows(kRowSheet);
        this->BuildRowsInSlices(int(records.size()), addRow, finish);
    }

private:
    QString m_pictures;
    bool m_inSlices;
    bool m_built = false;
    int m_count = kRows;
    RecordStore m_store;
};

using TaskList = BenchList<Father_Table, TaskRow>;
using ModelList = BenchList<Father_Table_Flow, ModelTile>;

// Cached thumbnails as the picture cache keeps them: JPEG photographs of 400 x 300.
void WritePictures(const QString& folder) {
    for (int i = 0; i < 20; ++i) {
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 300);
        sky.setColorAt(0, QColor::fromHsv(i * 18, 90, 230));
        sky.setColorAt(1, QColor::fromHsv((i * 18 + 90) % 360, 60, 200));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor::fromHsv((i * 18 + 180) % 360, 120, 160));
        painter.drawEllipse(80, 60, 240, 200);
        painter.end();
        image.save(QString("%1/%2.jpg").arg(folder).arg(i), "JPG", 85);
    }
}

struct Result {
    double longestStallMs = 0;
    double busyMs = 0;
    double doneMs = 0; // from the load until every row is built and shows its picture
};

template <class List> Result MeasureOnce(List* list) {
    list->resize(830, 640);
    list->show();
    QApplication::processEvents();
    Result result;
    Bench::StallProbe probe;
    probe.Start();
    g_picturesShown = 0;
    QElapsedTimer clock;
    clock.start();
    list->ReloadAsync(0);
    const int count = list->Count();
    while (!(list->Built() && g_picturesShown >= count && list->GetRowCount() == count) &&
           clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result.doneMs = clock.nsecsElapsed() / 1e6;
    // What the rebuild leaves for the following turns (rows of the last load deleted, painting).
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.Stop();
    result.longestStallMs = probe.LongestMs();
    result.busyMs = probe.LongestBusyMs();
    return result;
}

struct Series {
    std::vector<double> stall, busy, done;
    void Add(const Result& r) {
        stall.push_back(r.longestStallMs);
        busy.push_back(r.busyMs);
        done.push_back(r.doneMs);
    }
};

template <class List, class Make> void Compare(Make make, int rounds, Series* atOnce, Series* sliced) {
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            const bool inSlices = (r + side) % 2 == 1;
            List* list = make(inSlices);
            // The first load builds; the second replaces rows that exist, as paging does. Both count.
            (inSlices ? sliced : atOnce)->Add(MeasureOnce(list));
            (inSlices ? sliced : atOnce)->Add(MeasureOnce(list));
            delete list;
        }
    }
}

void Report(const char* name, const Series& atOnce, const Series& sliced) {
    std::printf("%s\n", name);
    Bench::PrintFigures("  at once:   longest GUI stall", atOnce.stall, "ms");
    Bench::PrintFigures("  in slices: longest GUI stall", sliced.stall, "ms");
    Bench::PrintFigures("             of which the GUI thread's own work", sliced.busy, "ms");
    Bench::PrintFigures("  at once:   load to every row with its picture", atOnce.done, "ms");
    Bench::PrintFigures("  in slices: load to every row with its picture", sliced.done, "ms");
    Bench::PrintRatio("  longest stall, in slices / at once", sliced.stall, atOnce.stall, 1.0);
    const double worst = Bench::FiguresOf(sliced.stall).max;
    std::printf("  longest stall in slices, worst round: %.1f ms %s\n", worst,
                worst <= 50.0 ? "(within 50 ms)" : "(OVER 50 ms)");
}

struct FillSeries {
    std::vector<double> stall, busy, firstRowUs, lastRowUs;
};

// The mean time per row, in microseconds, from row `from` to row `to` of the last rebuild.
double RowSpanUs(int from, int to) {
    if (to >= int(g_rowBuiltNs.size()) || to <= from)
        return 0;
    return (g_rowBuiltNs[size_t(to)] - g_rowBuiltNs[size_t(from)]) / 1e3 / (to - from);
}

// A list filled to `rows` rows in slices, a fresh list each round.
template <class List, class Make> void Fill(Make make, int rows, int rounds, FillSeries* series) {
    for (int r = 0; r < rounds; ++r) {
        List* list = make();
        list->SetCount(rows);
        const Result result = MeasureOnce(list);
        series->stall.push_back(result.longestStallMs);
        series->busy.push_back(result.busyMs);
        series->firstRowUs.push_back(RowSpanUs(0, kRows - 1));
        series->lastRowUs.push_back(RowSpanUs(rows - kRows, rows - 1));
        delete list;
    }
}

void ReportFill(const char* name, const FillSeries& fill) {
    std::printf("%s, filled to 1000 rows in slices\n", name);
    Bench::PrintFigures("  longest GUI stall", fill.stall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", fill.busy, "ms");
    Bench::PrintFigures("  time per row, rows 1-140", fill.firstRowUs, "us");
    Bench::PrintFigures("  time per row, rows 861-1000", fill.lastRowUs, "us");
    Bench::PrintRatio("  time per row, last 140 / first 140 (linear: about 1)", fill.lastRowUs, fill.firstRowUs,
                      1.5);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_rowClock.start();
    const int rounds = argc > 1 ? std::max(5, atoi(argv[1])) : 7;
    QTemporaryDir pictures;
    WritePictures(pictures.path());

    Series tasksAtOnce, tasksSliced, tilesAtOnce, tilesSliced;
    const QString folder = pictures.path();
    Compare<TaskList>([&](bool inSlices) { return new TaskList(folder, inSlices, nullptr, 2, true); }, rounds,
                      &tasksAtOnce, &tasksSliced);
    Compare<ModelList>([&](bool inSlices) { return new ModelList(folder, inSlices, nullptr, 3); }, rounds,
                       &tilesAtOnce, &tilesSliced);
    std::printf("%d rows per rebuild, %d rounds per way, alternating; each round builds a new list and rebuilds "
                "it once it has rows, both counted\n",
                kRows, rounds);
    Report("timer list, task rows", tasksAtOnce, tasksSliced);
    Report("flow list, model tiles", tilesAtOnce, tilesSliced);

    constexpr int kFillRows = 1000;
    FillSeries taskFill, tileFill;
    Fill<TaskList>([&] { return new TaskList(folder, true, nullptr, 2, true); }, kFillRows, rounds, &taskFill);
    Fill<ModelList>([&] { return new ModelList(folder, true, nullptr, 3); }, kFillRows, rounds, &tileFill);
    ReportFill("timer list, task rows", taskFill);
    ReportFill("flow list, model tiles", tileFill);
    // The verdict: the longer stall of the two lists in each round.
    std::vector<double> worst;
    for (size_t i = 0; i < taskFill.stall.size(); ++i)
        worst.push_back(std::max(taskFill.stall[i], tileFill.stall[i]));
    Bench::PrintResult("listbase-1000-stall", worst, "ms", 50, Bench::Rule::Stall);
    return 0;
}
