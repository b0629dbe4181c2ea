// Writes a small map set of our own into a folder: a VH3-type map of 48 x 36 tiles with fields,
// meadows, woods, a river, roads and a village on rolling ground, its background drawn to match, and
// the overview and minimap made from it, a roof for every house, and its elements file. Everything goes through the
// program's own writers.
//
//     make_sample_map FOLDER
//     make_sample_map --preferences FILE FOLDER
//
// The second form writes the preferences of a first start: the program's defaults, with the first user slot
// naming the elements file of the sample in FOLDER as the slot in use. A FILE that exists is left as it is.

#include "formats/bgmfile.h"
#include "formats/datafile.h"
#include "formats/elementsfile.h"
#include "formats/preferencesfile.h"
#include "formats/rooffilewriter.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/metacommentlist.h"
#include "platform/systeminfo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidthTiles = 48;
constexpr int kHeightTiles = 36;

// Terrain class numbers of the sample, as an elements file would name them.
enum Terrain : int { Meadow = 1, Field = 2, Road = 3, Water = 4, House = 5, Wood = 6, Bank = 7 };

struct Element {
    int terrain = Meadow;
    int elevation = 0;
};

// The sample in element columns and rows: 4 per tile side.
class Ground {
public:
    Ground(int columns, int rows)
        : columns_(columns)
        , rows_(rows)
        , cells_(std::size_t(columns) * std::size_t(rows))
    {
    }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    Element& At(int x, int y) { return cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)]; }
    const Element& At(int x, int y) const { return cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)]; }

private:
    int columns_;
    int rows_;
    std::vector<Element> cells_;
};

// The river winds from the top edge to the bottom edge; its centre column at element row y.
double RiverCentre(double y, int columns)
{
    return columns * 0.68 + 9.0 * std::sin(y / 17.0) + 4.0 * std::sin(y / 5.5);
}

// The road runs from the left edge across the river (a ford) to the right edge.
double RoadRow(double x, int rows)
{
    return rows * 0.45 + 7.0 * std::sin(x / 23.0);
}

Ground MakeGround()
{
    Ground ground(kWidthTiles * 4, kHeightTiles * 4);
    QRandomGenerator random(1944);
    const int columns = ground.Columns();
    const int rows = ground.Rows();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            Element& e = ground.At(x, y);
            const double river = std::abs(x - RiverCentre(y, columns));
            // A hill in the north-west, lower ground towards the river.
            const double hill = 30.0 * std::exp(-(std::pow(x - 40.0, 2) + std::pow(y - 35.0, 2)) / 1200.0);
            e.elevation = int(std::lround(6.0 + hill + std::min(8.0, river / 4.0)));
            if (river < 3.0) {
                e.terrain = Water;
                e.elevation = 2;
            }
            else if (river < 4.5) {
                e.terrain = Bank;
            }
            else if ((x / 24 + y / 20) % 3 == 0 && x < columns * 0.55) {
                e.terrain = Field;
            }
            else if (std::pow(x - 150.0, 2) / 900.0 + std::pow(y - 110.0, 2) / 500.0 < 1.0
                || std::pow(x - 30.0, 2) / 500.0 + std::pow(y - 120.0, 2) / 300.0 < 1.0) {
                e.terrain = Wood;
            }
            if (std::abs(y - RoadRow(x, rows)) < 1.5 && e.terrain != Water)
                e.terrain = Road;
        }
    }
    // A village of houses beside the road, west of the river.
    for (int house = 0; house < 8; ++house) {
        const int x = 44 + house * 9 + int(random.bounded(3));
        // the village keeps its distance from the river
        if (x + 10 > RiverCentre(RoadRow(x, rows), columns))
            break;
        const int side = house % 2 == 0 ? -6 : 3;
        const int y = int(RoadRow(x, rows)) + side;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                if (x + dx < columns && y + dy >= 0 && y + dy < rows)
                    ground.At(x + dx, y + dy).terrain = House;
    }
    return ground;
}

// The walls of every house in map pixels: 4 x 3 elements from each house's top-left element.
std::vector<QRect> HouseWalls(const Ground& ground, int elementSize)
{
    std::vector<QRect> walls;
    for (int y = 0; y + 2 < ground.Rows(); ++y)
        for (int x = 0; x + 3 < ground.Columns(); ++x)
            if (ground.At(x, y).terrain == House && (x == 0 || ground.At(x - 1, y).terrain != House)
                && (y == 0 || ground.At(x, y - 1).terrain != House))
                walls.emplace_back(x * elementSize, y * elementSize, 4 * elementSize, 3 * elementSize);
    return walls;
}

// One roof per house: the house's rectangle, its roof cut from the background as the exterior picture and
// a floor with walls and a door as the interior picture. Every second house has a roof with a porch cut
// off its south-west corner, a polygon of five vertices, white (transparent) outside it.
RoofListClass HouseRoofs(const Ground& ground, const QImage& background, int elementSize)
{
    RoofListClass roofs;
    int house = 0;
    for (const QRect& walls : HouseWalls(ground, elementSize)) {
        RoofCoordinatesClass roof;
        roof.Left = walls.left();
        roof.Top = walls.top();
        roof.Width = roof.VisibleWidth = walls.width();
        roof.Height = walls.height();
        roof.ImageCount = 2;
        const int right = walls.left() + walls.width();
        const int bottom = walls.top() + walls.height();
        std::vector<QPoint> outline { walls.topLeft(), { right, walls.top() }, { right, bottom } };
        if (house % 2 == 1)
            outline.insert(
                outline.end(), { { walls.left() + elementSize, bottom }, { walls.left(), bottom - elementSize } });
        else
            outline.push_back({ walls.left(), bottom });
        roof.VertexCount = int(outline.size());
        for (std::size_t j = 0; j < outline.size(); ++j) {
            roof.XVertex[j] = outline[j].x();
            roof.YVertex[j] = outline[j].y();
        }
        roof.ExteriorPic = background.copy(walls).convertToFormat(QImage::Format_RGB32);
        QImage floor(walls.size(), QImage::Format_RGB32);
        floor.fill(QColor(196, 176, 140));
        QPainter painter(&floor);
        painter.setPen(QPen(QColor(80, 64, 48), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(floor.rect().adjusted(1, 1, -2, -2));
        painter.fillRect(floor.width() / 2 - 2, floor.height() - 3, 5, 3, QColor(120, 80, 40));
        painter.end();
        roof.InteriorPic = floor;
        if (house % 2 == 1) {
            roof.AdjustExteriorPicToVertices(32);
            roof.AdjustInteriorPicToVertices(32);
        }
        roofs.Append(std::move(roof));
        ++house;
    }
    return roofs;
}

QColor ColourOf(int terrain, QRandomGenerator& random)
{
    const int jitter = int(random.bounded(14)) - 7;
    switch (terrain) {
    case Field:
        return QColor(196 + jitter, 178 + jitter, 96);
    case Road:
        return QColor(150 + jitter, 132 + jitter, 108 + jitter);
    case Water:
        return QColor(58, 96 + jitter, 150 + jitter);
    case House:
        return QColor(170, 160, 150);
    case Wood:
        return QColor(46, 92 + jitter, 44);
    case Bank:
        return QColor(120 + jitter, 130 + jitter, 80);
    default:
        return QColor(104 + jitter, 150 + jitter, 72);
    }
}

QImage DrawBackground(const Ground& ground, int elementSize)
{
    QImage picture(ground.Columns() * elementSize, ground.Rows() * elementSize, QImage::Format_RGB32);
    QRandomGenerator random(7);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < ground.Rows(); ++y)
        for (int x = 0; x < ground.Columns(); ++x)
            painter.fillRect(
                x * elementSize, y * elementSize, elementSize, elementSize, ColourOf(ground.At(x, y).terrain, random));

    // Furrows over the fields, tree crowns over the woods, shading by elevation.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int y = 0; y < ground.Rows(); ++y) {
        for (int x = 0; x < ground.Columns(); ++x) {
            const Element& e = ground.At(x, y);
            const QRect cell(x * elementSize, y * elementSize, elementSize, elementSize);
            if (e.terrain == Field) {
                painter.setPen(QPen(QColor(160, 140, 70), 1));
                for (int line = 2; line < elementSize; line += 4)
                    painter.drawLine(cell.left(), cell.top() + line, cell.right(), cell.top() + line);
                painter.setPen(Qt::NoPen);
            }
            else if (e.terrain == Wood && random.bounded(3) == 0) {
                painter.setBrush(QColor(30, 70 + int(random.bounded(30)), 30));
                painter.drawEllipse(cell.center(), elementSize, elementSize);
            }
            const int shade = std::clamp((e.elevation - 10) * 3, -40, 60);
            painter.fillRect(cell, shade > 0 ? QColor(255, 255, 230, shade) : QColor(0, 0, 40, -shade));
        }
    }

    // The road as a band with verges, the river with its banks drawn as smooth curves.
    QPainterPath road;
    for (int x = 0; x <= ground.Columns(); ++x) {
        const QPointF point(x * elementSize, RoadRow(x, ground.Rows()) * elementSize + elementSize / 2.0);
        x == 0 ? road.moveTo(point) : road.lineTo(point);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 96, 80), elementSize * 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(road);
    painter.setPen(QPen(QColor(176, 160, 132), elementSize * 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(road);

    QPainterPath river;
    for (int y = 0; y <= ground.Rows(); ++y) {
        const QPointF point(RiverCentre(y, ground.Columns()) * elementSize + elementSize / 2.0, y * elementSize);
        y == 0 ? river.moveTo(point) : river.lineTo(point);
    }
    painter.setPen(QPen(QColor(90, 110, 70), elementSize * 7.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(river);
    painter.setPen(QPen(QColor(52, 90, 146), elementSize * 5.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(river);
    painter.setPen(QPen(QColor(90, 130, 180), elementSize * 1.2, Qt::DotLine, Qt::FlatCap));
    painter.drawPath(river);

    // Houses: a wall, a two-coloured roof with its ridge, a shadow to the south-east.
    for (const QRect& walls : HouseWalls(ground, elementSize)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawRect(walls.translated(elementSize / 2, elementSize / 2));
        painter.setBrush(QColor(168, 64, 48));
        painter.drawRect(walls.left(), walls.top(), walls.width(), walls.height() / 2);
        painter.setBrush(QColor(136, 48, 36));
        painter.drawRect(walls.left(), walls.center().y(), walls.width(), walls.height() - walls.height() / 2);
        painter.setPen(QPen(QColor(90, 30, 20), 2));
        painter.drawLine(walls.left(), walls.center().y(), walls.right(), walls.center().y());
    }
    painter.end();
    return picture;
}

void Fail(const QString& message)
{
    std::fprintf(stderr, "make_sample_map: %s\n", qPrintable(message));
    std::exit(1);
}

void Check(const FileResult& result)
{
    if (!result.ok)
        Fail(result.message.isEmpty() ? QStringLiteral("a file could not be written") : result.message);
}

// The sample's own elements file, in the program's layout: its seven terrains, the ground a new map and the
// pencil start with (0), and the terrains of the program's built-in tree patches (9, 10, 11, 125, 126), each
// with its category and colour.
TerrainElementListClass SampleElements()
{
    struct Row {
        int number;
        const char* name;
        int height;
        int level;
        const char* category;
        QRgb colour;
    };
    const Row rows[] = { { 0, "Bare ground", 0, 0, "Open ground", 0xB09A6A },
        { Meadow, "Meadow", 0, 0, "Open ground", 0x9CD35A }, { Field, "Field", 0, 0, "Open ground", 0xE8D36A },
        { Road, "Road", 0, 0, "Roads", 0xA0785A }, { Water, "Water", 0, -2, "Water", 0x3A6AD0 },
        { House, "House", 3, 1, "Buildings", 0xD04A3A }, { Wood, "Tree wood", 4, 0, "Trees", 0x2E6A2C },
        { Bank, "Bank", 0, -1, "Water", 0x7A8A50 }, { 9, "Tree trunk medium", 4, 0, "Trees", 0x1E4A1C },
        { 10, "Tree crown edge", 3, 0, "Trees", 0x4E8A3C }, { 11, "Tree crown", 4, 0, "Trees", 0x3A7A30 },
        { 125, "Tree trunk small", 3, 0, "Trees", 0x2A5A24 }, { 126, "Tree trunk big", 5, 0, "Trees", 0x163A14 } };
    std::vector<TerrainElementClass> entries;
    for (const Row& row : rows) {
        TerrainElementClass entry;
        entry.ClassNumber = row.number;
        entry.Name = row.name;
        entry.Height = row.height;
        entry.Level = row.level;
        entry.Category = row.category;
        entry.Couleur = row.colour;
        entry.TerrainSpriteIdx = -1;
        entries.push_back(entry);
    }
    TerrainElementListClass table;
    table.ReplaceEntries(std::move(entries));
    return table;
}

QString ElementsFileOf(const QDir& folder)
{
    return folder.absoluteFilePath(QStringLiteral("Riverside_elements.txt"));
}

// The preferences a first start would write, but for the slot in use: the first user slot, naming the sample's
// elements file. The program's folder is where it looks for them while the user has no preferences folder.
int WriteFirstStartPreferences(const QString& path, const QDir& sample)
{
    if (QFileInfo::exists(path)) {
        std::printf("preferences kept as they are: %s\n", qPrintable(path));
        return 0;
    }
    if (!QFileInfo(ElementsFileOf(sample)).isFile())
        Fail(QStringLiteral("no sample elements file in ") + sample.path());
    AppSettings settings;
    settings.SetDefaults(gmGetProgramHomeFolder(), gmGetAppVersionString());
    constexpr int kFirstUserSlot = 7;
    TerrainElemFileSlotClass& slot = settings.gTerrainElemFileSlot[kFirstUserSlot];
    slot.AbsolutePath = ElementsFileOf(sample);
    slot.TextPrefsWindow = QStringLiteral("Riverside sample:");
    slot.TextButtonTools = QStringLiteral("Riverside");
    settings.gTerrainElemActual = kFirstUserSlot;
    Check(WritePreferencesFile(settings, path));
    std::printf("first-start preferences written to %s\n", qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const usage = "usage: make_sample_map FOLDER\n       make_sample_map --preferences FILE FOLDER\n";
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--preferences") == 0)
        return WriteFirstStartPreferences(QString::fromLocal8Bit(argv[2]), QDir(QString::fromLocal8Bit(argv[3])));
    // A folder named like an option is taken for a mistyped option, not made.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        Fail(QStringLiteral("cannot make the folder ") + folder.path());

    AppSettings settings;
    settings.SetDefaults(QDir::currentPath() + QStringLiteral("/"), QStringLiteral("sample"));
    MapClass map;
    if (!map.MapInit(kMapTypeVH3, kWidthTiles, kHeightTiles, MapInitSettingsFrom(settings)))
        Fail(QStringLiteral("the map could not be set up"));
    map.MapName = QByteArrayLiteral("Riverside sample");
    map.MapMudOrSnow = 1;
    map.MapNameColor = 1;

    const Ground ground = MakeGround();
    for (int ty = 0; ty < kHeightTiles; ++ty) {
        for (int tx = 0; tx < kWidthTiles; ++tx) {
            ElevationTileClass& tile = map.MapData.Data[std::size_t(ty * kWidthTiles + tx)];
            for (int element = 0; element < 16; ++element) {
                const Element& e = ground.At(tx * 4 + element % 4, ty * 4 + element / 4);
                tile.TerrainElements[std::size_t(element)] = e.terrain;
                tile.Elevations[std::size_t(element)] = e.elevation;
            }
        }
    }

    MetaCommentList comments;
    comments.Rows.push_back({ QByteArrayLiteral("Author"), QByteArrayLiteral("make_sample_map") });
    comments.Rows.push_back({ QByteArrayLiteral("Setting"), QByteArrayLiteral("a village by a ford, summer") });

    const QImage background = DrawBackground(ground, map.MapWidthOfElement);
    const QImage overview
        = background.scaled(map.MapOVMWidth, map.MapOVMHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage minimap
        = background.scaled(map.MapMMMWidth, map.MapMMMHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QString base = folder.absoluteFilePath(QStringLiteral("Riverside"));
    Check(SaveDataFile(base + QStringLiteral(".txt"), map, comments, settings.gVersion));
    Check(SaveMapPictureFile(base + QStringLiteral(".bgm"), background, MapPictureKind::BGM, 16, map.MapType));
    Check(SaveMapPictureFile(base + QStringLiteral(".ovm"), overview, MapPictureKind::OVM, 16, map.MapType));
    Check(SaveMapPictureFile(base + QStringLiteral(".mmm"), minimap, MapPictureKind::MMM, 16, map.MapType));
    RoofListClass roofs = HouseRoofs(ground, background, map.MapWidthOfElement);
    Check(SaveRoofFile(base + QStringLiteral(".rfm"), roofs, RoofFileLayoutFor(map.MapType, 16)));
    const TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    Check(WriteElementsFile(SampleElements(), QString(), ElementsFileOf(folder), &layouts));
    std::printf("sample map set written to %s\n", qPrintable(folder.absolutePath()));
    return 0;
}
