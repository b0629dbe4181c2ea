#pragma once

#include "windows/common/hooklist.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QWidget;

// What the overview and minimap windows need of the editor window and the main menu bar, installed by the
// application. Each may be left empty: the window then does without it.
struct OverviewViewerServices {
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
    // The window's enabling rules: given a setter of an item's enabled state (by name and array index, -1
    // for a plain item) and, where given, its check mark.
    using ItemSetter = std::function<void(const QString& name, int index, bool enabled, std::optional<bool> checked)>;
    std::function<void(QWidget* window, std::function<void(const ItemSetter&)> rules)> setEnableRules;
    std::function<QAction*(const QString& name)> menuItem;
    std::function<void()> setPlainEditCaptions;
    std::function<void()> showEditor;

    // The editor's pictures and map, read afresh on every use; null when there is none.
    std::function<const QImage*()> overview;
    std::function<const QImage*()> minimap;
    std::function<bool()> hasMap;
    std::function<QSize()> minimapSize; // the map's MapMMMWidth x MapMMMHeight
    // The map's mines and explosives over a transparent picture of that size.
    std::function<QImage(int width, int height, int diameter)> minefieldLayer;
    // Changes whenever what the mines overlay shows may have changed: the map, its data, the explosive marks
    // of the terrain table, the overlay's colour.
    std::function<std::uint64_t()> minesKey;
    // What the File menu's overview and minimap items depend on.
    std::function<bool()> hasBackground;
    std::function<bool()> hasGirders;
};

// Every hook of OverviewViewerServices, for the check that the application installs them all.
inline constexpr std::tuple kOverviewViewerServicesHooks {
    Hook { "installMenuBar", &OverviewViewerServices::installMenuBar },
    Hook { "bindMenuItem", &OverviewViewerServices::bindMenuItem },
    Hook { "setEnableRules", &OverviewViewerServices::setEnableRules },
    Hook { "menuItem", &OverviewViewerServices::menuItem },
    Hook { "setPlainEditCaptions", &OverviewViewerServices::setPlainEditCaptions },
    Hook { "showEditor", &OverviewViewerServices::showEditor },
    Hook { "overview", &OverviewViewerServices::overview },
    Hook { "minimap", &OverviewViewerServices::minimap },
    Hook { "hasMap", &OverviewViewerServices::hasMap },
    Hook { "minimapSize", &OverviewViewerServices::minimapSize },
    Hook { "minefieldLayer", &OverviewViewerServices::minefieldLayer },
    Hook { "minesKey", &OverviewViewerServices::minesKey },
    Hook { "hasBackground", &OverviewViewerServices::hasBackground },
    Hook { "hasGirders", &OverviewViewerServices::hasGirders },
};
static_assert(ListsEveryMember<OverviewViewerServices>(kOverviewViewerServicesHooks),
    "a hook of OverviewViewerServices is missing from its list");
