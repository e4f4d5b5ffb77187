// A model page whose top category has very wide levels, in each edition, against the sample data with those
// levels added to its category list (Generic) and tree (Interior), the client set up as `main` sets it up.
// A case is "N" (N children of 商品模型) or "NxM" (N children of 商品模型, each with M children of its own).
// Each sample is a client of its own: signed in, 1 s after the start page's covers, the click on 商品模型
// until its tiles show and every category tree of the edition stands (the Interior one opened from the left
// column's icon, the Generic one from the mini column's tab). Measured: the GUI thread's longest stall from
// the click, the time it took, and the client's peak resident memory since its start (the sign-in reads the
// whole list).
//
// Usage: bench_widelevel [samples (5) [case ...]]   (the cases 100000, 100x100, 1000x300 and 800000 by default)
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "FreedMemory.h"
#include "IntSideBar_ViewTable.h"
#include "ListTableBase.h"
#include "SampleData.h"
#include "TestService.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"
#include "sidebar/SideBar_ViewTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>

using namespace ClientBench;

namespace {

// The first id of the wide level, far above the sample's own.
constexpr int kFirstWide = 200000;
const char* const kChildrenVariable = "KIV_BENCH_WIDE_CHILDREN";
const char* const kGrandchildrenVariable = "KIV_BENCH_WIDE_GRANDCHILDREN";

// The id of the j-th child of the i-th wide entry, above every id of the wide level.
int GrandchildId(int children, int grandchildren, int i, int j) {
    return kFirstWide + children + i * grandchildren + j;
}

// The names of the wide entries: their places in base 36, short enough that 800,000 of them stay under the
// reply limit.
QString WideName(int i, int j = -1) {
    return j < 0 ? QString::number(i, 36) : QString::number(i, 36) + QLatin1Char('-') + QString::number(j, 36);
}

QByteArray Json(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Names the longest events the event loop dispatched (not those sent from inside them).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer clock;
        clock.start();
        const int type = event->type();
        const QString name =
            QLatin1String(receiver->metaObject()->className()) + QLatin1Char(' ') + receiver->objectName();
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        const double ms = clock.nsecsElapsed() / 1e6;
        if (m_watching && ms > m_longestMs) {
            m_longestMs = ms;
            m_longest = QStringLiteral("%1 (event %2)").arg(name).arg(type);
        }
        return handled;
    }
    void Watch(bool on) {
        m_watching = on;
        if (on) {
            m_longestMs = 0;
            m_longest.clear();
        }
    }
    QString Longest() const {
        return QStringLiteral("%1 ms in %2").arg(m_longestMs, 0, 'f', 1).arg(m_longest);
    }

private:
    int m_depth = 0;
    bool m_watching = false;
    double m_longestMs = 0;
    QString m_longest;
};

// The sample service, with `children` more entries below 商品模型 in both editions' catalogues, each with
// `grandchildren` entries below it.
int ServeWide(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    const int children = qEnvironmentVariableIntValue(kChildrenVariable);
    const int grandchildren = qEnvironmentVariableIntValue(kGrandchildrenVariable);
    TestService service;
    if (!service.start())
        return 1;
    const SampleData sample;
    sample.Install(service);
    const QString top = QStringLiteral("商品模型");

    QJsonArray generic;
    int genericTop = 0;
    for (const SampleData::Category& c : sample.genericCategories()) {
        if (c.parent == SampleData::kGenericRoot && c.name == top)
            genericTop = c.id;
        generic.append(QJsonObject{{"id", c.id}, {"name", c.name}, {"parent", c.parent}});
    }
    for (int i = 0; i < children; ++i)
        generic.append(QJsonObject{
            {"id", kFirstWide + i}, {"name", WideName(i)}, {"parent", genericTop}});
    for (int i = 0; i < children; ++i)
        for (int j = 0; j < grandchildren; ++j)
            generic.append(QJsonObject{{"id", GrandchildId(children, grandchildren, i, j)},
                                       {"name", WideName(i, j)},
                                       {"parent", kFirstWide + i}});
    service.setReply("/design//model/api/categoryList", TestService::Reply::json(Json(generic)));

    // The Interior tree: the sample's entries, the wide level below its 商品模型.
    std::function<QJsonArray(int)> branch = [&](int parent) {
        QJsonArray entries;
        for (const SampleData::Category& c : sample.interiorCategories()) {
            if (c.parent != parent)
                continue;
            QJsonArray sub = branch(c.id);
            if (parent == 0 && c.name == top)
                for (int i = 0; i < children; ++i) {
                    QJsonObject wide{{"id", kFirstWide + i}, {"name", WideName(i)}, {"modelNum", 1}};
                    if (grandchildren > 0) {
                        QJsonArray below;
                        for (int j = 0; j < grandchildren; ++j)
                            below.append(QJsonObject{{"id", GrandchildId(children, grandchildren, i, j)},
                                                     {"name", WideName(i, j)},
                                                     {"modelNum", 1}});
                        wide.insert("sub", below);
                    }
                    sub.append(wide);
                }
            QJsonObject entry{{"id", c.id}, {"name", c.name}, {"modelNum", 1}};
            if (!sub.isEmpty())
                entry.insert("sub", sub);
            entries.append(entry);
        }
        return entries;
    };
    service.setReply("/api/model/getPvModelCategoryTree",
                     TestService::Reply::json(Json(
                         QJsonObject{{"success", true}, {"data", QJsonObject{{"category", branch(0)}}}})));

    service.exportHostEnvironment();
    for (const char* key :
         {"KIV_HOST_DESIGN", "KIV_HOST_LOGIN", "KIV_HOST_API", "KIV_HOST_STATIC", "KIV_HOST_STATIC_ALT",
          "KIV_HOST_IMAGES", "KIV_HOST_MASTER_IMG", "KIV_HOST_CLOUD", "KIV_HOST_HOME", "KIV_HOST_USER_CENTRE",
          "KIV_HOST_FORUM", "KIV_HOST_PARTNER_FORUM"})
        std::printf("%s=%s\n", key, qgetenv(key).constData());
    std::printf("base=%s\nuser=%s\npassword=%s\nready\n", qPrintable(service.baseUrl()),
                qPrintable(sample.account().user), qPrintable(sample.account().password));
    std::fflush(stdout);
    return app.exec();
}

// The category trees of the edition, made at sign-in.
QList<QPointer<ListTableBase>> TreesOf(bool interior) {
    QList<QPointer<ListTableBase>> lists;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (interior ? qobject_cast<IntSideBar_ViewTable*>(widget) != nullptr
                     : qobject_cast<SideBar_ViewTable*>(widget) != nullptr)
            lists << static_cast<ListTableBase*>(widget);
    }
    return lists;
}

// Every tree idle, and one showing the wide level (when there is one).
bool TreesStand(const QList<QPointer<ListTableBase>>& lists, bool interior) {
    const QString wideRow =
        (interior ? QStringLiteral("treeRow_%1") : QStringLiteral("sideBarRow_%1")).arg(kFirstWide);
    bool wideShown = false;
    for (ListTableBase* list : lists) {
        if (!list)
            continue;
        if (list->RunningLoads() > 0 || list->IsBuildingSlices())
            return false;
        for (QWidget* row : list->Rows())
            if (row->objectName() == wideRow) {
                wideShown = true;
                break;
            }
    }
    return wideShown || qEnvironmentVariableIntValue(kChildrenVariable) == 0;
}

// The first-level rows of the longest tree, and the rows of every level it holds.
std::pair<int, int> Rows(const QList<QPointer<ListTableBase>>& lists, bool interior) {
    const QRegularExpression rowName(interior ? QStringLiteral("^treeRow_") : QStringLiteral("^sideBarRow_"));
    std::pair<int, int> rows{0, 0};
    for (ListTableBase* list : lists)
        if (list)
            rows = std::max(rows, std::make_pair(list->GetRowCount(), int(list->findChildren<QWidget*>(rowName).size())));
    return rows;
}

int EditionSample(const Edition& edition) {
    Session session;
    if (!session.StartSample(QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "the client did not start\n");
        return 2;
    }
    session.Window()->switch_normal_max_size();
    if (!session.SignInAs(edition.source)) {
        std::fprintf(stderr, "the client did not sign in\n");
        return 2;
    }
    WaitForIdleDownloaders();
    RunUntil([] { return false; }, 1000);
    const bool interior = edition.source == kInterior.source;
    const QList<QPointer<ListTableBase>> lists = TreesOf(interior);

    const double signedInPeakMb = Bench::PeakResidentMb();
    const double signedInMb = Bench::ResidentMb();
    Bench::StallProbe probe;
    probe.Start();
    static_cast<TimedApplication*>(qApp)->Watch(true);
    QElapsedTimer clock;
    clock.start();
    // The click on the page's button in the left column opens the page and, in the column, its category
    // tree.
    bool done = Visit(edition.modelPage, nullptr);
    done = done && RunUntil([&lists, interior] { return TreesStand(lists, interior); }, 300000);
    const double openMs = double(clock.elapsed());
    probe.Stop();
    static_cast<TimedApplication*>(qApp)->Watch(false);
    if (!done) {
        std::fprintf(stderr, "the page or its category tree did not stand within 5 minutes\n");
        return 3;
    }
    const auto [topRows, allRows] = Rows(lists, interior);
    std::printf("%s: %d first-level rows (%d of every level) in the category tree, %.0f ms to open, longest "
                "stall %.1f ms (%.1f ms busy), peak %.1f MB (%.1f MB by the sign-in's end, %.1f MB resident "
                "then), now %.1f MB\n",
                edition.name, topRows, allRows, openMs, probe.LongestMs(), probe.LongestBusyMs(),
                Bench::PeakResidentMb(), signedInPeakMb, signedInMb, Bench::ResidentMb());
    std::printf("the longest event: %s\n", qPrintable(static_cast<TimedApplication*>(qApp)->Longest()));
    std::printf("FIGURE stall %.3f\nFIGURE open %.3f\nFIGURE peak %.3f\n", probe.LongestMs(), openMs,
                Bench::PeakResidentMb());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As the client's main sets its heaps up, before anything else.
    FreedMemory::SetUpHeaps();
    if (argc > 1 && std::strcmp(argv[1], "--serve-sample") == 0)
        return ServeWide(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "edition-sample") == 0)
        return EditionSample(std::strcmp(argv[2], "interior") == 0 ? kInterior : kGeneric);

    const int samples = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = {QStringLiteral("100000"), QStringLiteral("100x100"), QStringLiteral("1000x300"),
                 QStringLiteral("800000")};
    bool met = true;
    for (const QString& shape : cases) {
        const QStringList sizes = shape.split(QLatin1Char('x'));
        bool childrenOk = false;
        bool grandchildrenOk = true;
        const int children = sizes.value(0).toInt(&childrenOk);
        const int grandchildren = sizes.size() > 1 ? sizes.at(1).toInt(&grandchildrenOk) : 0;
        if (sizes.size() > 2 || !childrenOk || !grandchildrenOk || children < 0 || grandchildren < 0) {
            std::fprintf(stderr, "not a case: %s (N or NxM)\n", qPrintable(shape));
            return 2;
        }
        qputenv(kChildrenVariable, QByteArray::number(children));
        qputenv(kGrandchildrenVariable, QByteArray::number(grandchildren));
        std::printf("=== A model page whose top category has %d children, each with %d, %d samples per edition\n",
                    children, grandchildren, samples);
        for (const Edition& edition : {kGeneric, kInterior}) {
            std::printf("== %s edition, %s\n", edition.name, qPrintable(shape));
            std::fflush(stdout);
            int failed = 0;
            auto figures = Bench::RunSamples(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("edition-sample"), QString::fromLatin1(edition.name)}, samples, &failed);
            Bench::PrintFigures("open the model page and its tree", figures["open"], "ms");
            const QByteArray name = "widelevel-" + shape.toLatin1() + "-" + edition.name;
            met = Bench::PrintResult(QByteArray(name + "-stall").constData(), figures["stall"], "ms", 200,
                                     Bench::Rule::Stall) &&
                  met;
            met = Bench::PrintResult(QByteArray(name + "-peak").constData(), figures["peak"], "MB", 600,
                                     Bench::Rule::Memory) &&
                  met;
            met = met && failed == 0;
        }
    }
    return met ? 0 : 1;
}
