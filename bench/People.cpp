// The acquaintance search and the map's acquaintance lookup over 10,000 acquaintances in a real
// directory file spread over Seoul.
#include "canvas/AcquaintanceLayer.h"
#include "canvas/CanvasView.h"
#include "directory/AcquaintanceIndex.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "map/PictureCache.h"
#include "map/PictureIds.h"
#include "search/AcquaintanceSearch.h"
#include "support/GuiApplication.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {
constexpr int People = 10000;
constexpr ReferencePoint CityHall{37.5663, 126.9779};

const char16_t* const FamilyNames[] = {u"김", u"이", u"박", u"최", u"정", u"강", u"조",
                                       u"윤", u"장", u"임", u"한", u"오", u"서", u"신"};
const char16_t* const GivenSyllables[] = {u"민", u"준", u"서", u"연", u"지", u"훈", u"유",
                                          u"나", u"현", u"우", u"소", u"태", u"양", u"하",
                                          u"도", u"은", u"승", u"영", u"수", u"희"};
const char16_t* const Districts[] = {u"강남구", u"마포구", u"중구",   u"종로구", u"송파구",
                                     u"성동구", u"서초구", u"관악구", u"용산구", u"광진구"};

template <size_t N> QString pick(const char16_t* const (&list)[N], std::mt19937& random) {
    return QString::fromUtf16(list[random() % N]);
}

struct SeoulDirectory {
    QTemporaryDir folder;
    DirectoryStore directory;
    AcquaintanceIndex index;
};

// One directory file for every benchmark of the run.
SeoulDirectory& seoul() {
    static SeoulDirectory seoul;
    DirectoryStore& directory = seoul.directory;
    if (!seoul.index.entries().empty())
        return seoul;
    directory.open(seoul.folder.filePath(QStringLiteral("Directory.db")));
    std::mt19937 random(17);
    std::uniform_real_distribution<double> latitude(37.43, 37.70);
    std::uniform_real_distribution<double> longitude(126.80, 127.18);
    directory.execute(QStringLiteral("begin"));
    for (int id = 1; id <= People; ++id) {
        const QString name =
            pick(FamilyNames, random) + pick(GivenSyllables, random) + pick(GivenSyllables, random);
        const QString address = QStringLiteral("서울시") + pick(Districts, random) +
                                QStringLiteral("어느동 %1").arg(random() % 900 + 1);
        directory.execute(DirectoryStatements::insertSynced(
            QString::number(id), name, address, QString::asprintf("%f", latitude(random)),
            QString::asprintf("%f", longitude(random))));
    }
    directory.execute(QStringLiteral("commit"));
    seoul.index.load(directory);
    return seoul;
}

void Search(benchmark::State& state, const QString& text, AcquaintanceSearch::Kind kind) {
    AcquaintanceSearch search(seoul().index);
    search.find(text, kind, CityHall); // folds the names once, as the page's first search does
    size_t rows = 0;
    for (auto _ : state)
        rows = search.find(text, kind, CityHall).size();
    state.counters["rows"] = static_cast<double>(rows);
}

// Every row read from the file and indexed, as when a page is shown.
void LoadIndex(benchmark::State& state) {
    SeoulDirectory& directory = seoul();
    for (auto _ : state) {
        AcquaintanceIndex index;
        index.load(directory.directory);
        benchmark::DoNotOptimize(index.entries().size());
    }
}

// The acquaintances inside a 480 x 640 image at level 13 (4 m a pixel), wherever it lies.
void InsideStreetLevelImage(benchmark::State& state) {
    const AcquaintanceIndex& index = seoul().index;
    std::vector<int> found;
    double shift = 0;
    for (auto _ : state) {
        found.clear();
        const double south = 37.50 + shift;
        const double west = 126.95 + shift;
        index.collectInside({south, west, south + 0.0231, west + 0.0217}, found);
        shift = shift > 0.1 ? 0 : shift + 0.001;
    }
    state.counters["found"] = static_cast<double>(found.size());
}
// The map page at 480 x 640 on a dense screen (made after the application: it holds a pixmap), its image the size of the page, over City Hall.
struct MapPage {
    explicit MapPage(int level) {
        state.centreLatitude = CityHall.latitude;
        state.centreLongitude = CityHall.longitude;
        state.zoomLevel = level;
        state.markerWidth = state.markerHeight = 64;
        view.setClientSize(480, 640);
        view.imageInfo = {QStringLiteral("map.png"), 0, 0, 480, 640};
        layer.index().assign(seoul().index.entries());
        layer.layOut();
        badge = QPixmap::fromImage(
            PictureCache::png(PictureId::AcquaintanceMarker, PictureCache::Density::High)
                .scaled(layer.badgeSize()));
    }

    MapViewState state;
    CanvasView view{state};
    AcquaintanceLayer layer{view};
    QPixmap badge;
};

// One paint of the acquaintance layer: at street level (13) a few dozen badges, at level 9 the
// whole city in one image.
void LayerPaint(benchmark::State& state) {
    ensureGuiApplication();
    MapPage page(static_cast<int>(state.range(0)));
    QImage screen(480, 640, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    for (auto _ : state)
        page.layer.paint(painter, page.badge);
    state.counters["laidOut"] = page.layer.laidOutCount();
    state.counters["drawn"] = page.layer.drawnCount();
}

// Once per map image: the acquaintances inside it found through the index and placed.
void LayerLayOut(benchmark::State& state) {
    ensureGuiApplication();
    MapPage page(static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.layer.layOut();
    state.counters["laidOut"] = page.layer.laidOutCount();
}
} // namespace

BENCHMARK_CAPTURE(Search, NameFamily, QStringLiteral("김"), AcquaintanceSearch::ByName)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, NameInitials, QStringLiteral("ㄱㅁㅈ"), AcquaintanceSearch::ByName)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Address, QStringLiteral("강남구"), AcquaintanceSearch::ByAddress)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Everyone, QStringLiteral(" "), AcquaintanceSearch::ByName)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(InsideStreetLevelImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerPaint)->Arg(13)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerLayOut)->Arg(13)->Arg(9)->Unit(benchmark::kMicrosecond);
