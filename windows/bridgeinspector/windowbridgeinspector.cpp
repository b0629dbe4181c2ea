#include "windows/bridgeinspector/windowbridgeinspector.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<WindowBridgeInspector> gInstance;

QString Rectangle(const QString& name, const BridgeCoordinatesClass* entry)
{
    if (!entry || !entry->IsDefined())
        return name + QStringLiteral(": none");
    return name
        + QStringLiteral(": left %1, top %2, %3 x %4 pixels")
              .arg(entry->Left)
              .arg(entry->Top)
              .arg(entry->Width)
              .arg(entry->Height);
}

} // namespace

WindowBridgeInspector& WindowBridgeInspector::Instance()
{
    if (!gInstance)
        gInstance = new WindowBridgeInspector();
    return *gInstance;
}

bool WindowBridgeInspector::Exists()
{
    return !gInstance.isNull();
}

WindowBridgeInspector::WindowBridgeInspector(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WindowBridgeInspector"));
    setWindowTitle(QStringLiteral("Bridge Informations"));
    auto* layout = new QVBoxLayout(this);
    for (const char* name : { "StaticTextBlown", "StaticTextRepaired", "StaticTextTotalBridges",
             "StaticTextTotalBridgeEntries", "StaticTextTotalGirderEntries" }) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        layout->addWidget(label);
    }
    layout->addStretch();
    FillWithData(nullptr, nullptr, 0, 0, 2, 0);
}

WindowBridgeInspector::~WindowBridgeInspector() = default;

QLabel* WindowBridgeInspector::Label(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

void WindowBridgeInspector::ShowMeNow(const QRect& saved)
{
    if (saved.isValid())
        setGeometry(saved);
    show();
    raise();
}

void WindowBridgeInspector::FillWithData(const BridgeCoordinatesClass* blown, const BridgeCoordinatesClass* repaired,
    int bridgeCount, int bridgeImageCount, int mapType, int girderImageCount)
{
    blown_ = blown;
    repaired_ = repaired;
    copies_[0] = blown ? std::optional(blown->Duplicate()) : std::nullopt;
    copies_[1] = repaired ? std::optional(repaired->Duplicate()) : std::nullopt;
    mapType_ = mapType;
    changesMade_ = false;
    Label("StaticTextBlown")->setText(Rectangle(QStringLiteral("Bridge blown"), blown));
    Label("StaticTextRepaired")->setText(Rectangle(QStringLiteral("Bridge repaired"), repaired));
    Label("StaticTextTotalBridges")
        ->setText(QStringLiteral("Total number of bridges = ") + QString::number(bridgeCount));
    Label("StaticTextTotalBridgeEntries")
        ->setText(QStringLiteral("Total number of bridge entries = ") + QString::number(bridgeImageCount));
    QLabel* girders = Label("StaticTextTotalGirderEntries");
    girders->setText(QStringLiteral("Total number of girder entries = ") + QString::number(girderImageCount));
    girders->setVisible(mapType > 2);
}
