#include "windows/trees/windowtrees.h"

#include "model/terrainelementlist.h"
#include "platform/macroman.h"

#include <QLabel>
#include <QPointer>

namespace {

QPointer<WindowTrees> gInstance;
const TerrainElementListClass* gTable = nullptr;

} // namespace

QString TreesTerrainCaption(int terrain, const TerrainElementListClass* table)
{
    if (terrain <= 0)
        return QStringLiteral("transparency");
    if (!table || terrain > table->ListRegularCount() || terrain >= TerrainElementListClass::kPlaces)
        return QStringLiteral("Terrain #") + QString::number(terrain);
    return MacRomanToString(table->At(terrain).Name);
}

void WindowTrees::SetTable(const TerrainElementListClass* table)
{
    gTable = table;
}

bool WindowTrees::Exists()
{
    return !gInstance.isNull();
}

WindowTrees& WindowTrees::Instance()
{
    if (!gInstance)
        gInstance = new WindowTrees(gTable);
    return *gInstance;
}

WindowTrees::WindowTrees(const TerrainElementListClass* table, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , table_(table)
{
    setObjectName(QStringLiteral("WindowTrees"));
    staticTextTerrain_ = new QLabel(this);
    staticTextTerrain_->setObjectName(QStringLiteral("StaticTextTerrain"));
    staticTextTerrain_->setGeometry(10, 10, 240, 20);
    ShowSelectedTerrain();
}

void WindowTrees::ShowSelectedTerrain()
{
    staticTextTerrain_->setText(TreesTerrainCaption(thisSelectedTerrain, table_));
}
