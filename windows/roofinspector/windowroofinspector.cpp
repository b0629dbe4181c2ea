#include "windows/roofinspector/windowroofinspector.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<WindowRoofInspector> gInstance;
RoofInspectorHost* gHost = nullptr;

// The fields in the order shown: name, caption, and whether only maps with polygons use it.
struct FieldDesign {
    const char* name;
    const char* caption;
    bool polygonMapsOnly;
};
constexpr FieldDesign kFields[] = {
    { "EditFieldLeft", "Left", false },
    { "EditFieldTop", "Top", false },
    { "EditFieldWidth", "Width", false },
    { "EditFieldHeight", "Height", false },
    { "EditFieldVisibleWidth", "Visible width", true },
    { "EditFieldVertexCount", "Number of vertices", true },
    { "EditFieldImageCount", "Number of images", true },
    { "EditFieldVertices", "Vertices", true },
    { "EditFieldExteriorOffset", "Exterior offset", false },
    { "EditFieldInteriorOffset", "Interior offset", false },
};

QString Vertices(const RoofCoordinatesClass& roof)
{
    QStringList points;
    for (int i = 0; i < roof.UsedVertices(); ++i)
        points << QStringLiteral("(%1, %2)").arg(roof.XVertex[std::size_t(i)]).arg(roof.YVertex[std::size_t(i)]);
    return points.join(QStringLiteral(" "));
}

} // namespace

WindowRoofInspector& WindowRoofInspector::Instance()
{
    if (!gInstance)
        gInstance = new WindowRoofInspector();
    return *gInstance;
}

bool WindowRoofInspector::Exists()
{
    return !gInstance.isNull();
}

void WindowRoofInspector::SetHost(RoofInspectorHost* host)
{
    gHost = host;
}

WindowRoofInspector::WindowRoofInspector(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WindowRoofInspector"));
    setWindowTitle(QStringLiteral("Roof informations"));
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(QStringLiteral("no roof selectable"), this);
    title_->setObjectName(QStringLiteral("StaticTextTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    auto* form = new QFormLayout();
    for (const FieldDesign& design : kFields) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(design.name));
        field->setReadOnly(true);
        form->addRow(QString::fromLatin1(design.caption), field);
    }
    layout->addLayout(form);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("StaticTextTotal"));
    layout->addWidget(total_);
}

WindowRoofInspector::~WindowRoofInspector() = default;

QLineEdit* WindowRoofInspector::Field(const char* name) const
{
    return findChild<QLineEdit*>(QLatin1String(name));
}

void WindowRoofInspector::ShowMeNow()
{
    show();
    raise();
}

void WindowRoofInspector::FillWithData(RoofCoordinatesClass* listHead, int index, int roofCount, int mapType)
{
    RoofCoordinatesClass* roof = listHead && index >= 0 ? listHead->GetRoofSuccessor(index) : nullptr;
    shown_ = roof;
    copy_.reset();
    changesMade_ = false;
    if (roof) {
        copy_ = roof->Duplicate();
        title_->setText(QStringLiteral("This Roof is #") + QString::number(index));
    }
    else {
        title_->setText(roofCount > 0 ? QStringLiteral("no roof selected") : QStringLiteral("no roof selectable"));
    }
    total_->setText(QStringLiteral("Total number of roof entries = ") + QString::number(roofCount));
    const RoofCoordinatesClass* values = copy_ ? &*copy_ : nullptr;
    auto number = [&](std::int32_t value) { return values ? QString::number(value) : QString(); };
    const QString texts[] = { number(values ? values->Left : 0), number(values ? values->Top : 0),
        number(values ? values->Width : 0), number(values ? values->Height : 0),
        number(values ? values->VisibleWidth : 0), number(values ? values->VertexCount : 0),
        number(values ? values->ImageCount : 0), values ? Vertices(*values) : QString(),
        number(values ? values->ExteriorOffset : 0), number(values ? values->InteriorOffset : 0) };
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        QLineEdit* field = Field(kFields[i].name);
        field->setText(texts[i]);
        field->setEnabled(!kFields[i].polygonMapsOnly || mapType > 2);
    }
}

void WindowRoofInspector::ActionClearThisRoof()
{
    if (shown_ && gHost)
        gHost->ClearRoof(shown_);
}
